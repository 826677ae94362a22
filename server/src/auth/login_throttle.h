#pragma once

#include <QHash>
#include <QString>

class ServerClock;

// Automatic login carries no secret but a device id, so guessing must be slow: a phone whose
// automatic logins keep failing is refused for a while (even the right device, which can still
// sign in with an SMS code), and one address may try only so often.
class LoginThrottle {
public:
    static constexpr int kMaxFailuresPerPhone = 5;
    static constexpr qint64 kPhoneWindowMs = 15 * 60 * 1000;
    static constexpr int kMaxAttemptsPerAddress = 30;
    static constexpr qint64 kAddressWindowMs = 60 * 1000;

    explicit LoginThrottle(ServerClock& clock) : m_clock(clock) {}

    // Refuses (throws Refusal) when the phone or the address is over its limit; otherwise
    // counts the attempt against the address.
    void admit(const QString& phone, const QString& address);
    void failed(const QString& phone);

private:
    struct Window {
        qint64 startMs = 0;
        int count = 0;
    };
    using Windows = QHash<QString, Window>;
    int countIn(Windows& windows, const QString& key, qint64 windowMs);
    void add(Windows& windows, const QString& key, qint64 windowMs);

    ServerClock& m_clock;
    Windows m_phoneFailures;
    Windows m_addressAttempts;
};
