#pragma once

#include <QString>

#include <optional>

class Database;
class ServerClock;

// SMS codes: 6 digits, bound to a phone and a purpose, valid 5 minutes, usable once.
// "Sending" prints the code on stdout; the demo has no SMS gateway.
class SmsCodes {
public:
    static constexpr qint64 kLifetimeMs = 5 * 60 * 1000;
    static constexpr qint64 kResendGapMs = 60 * 1000;
    static constexpr int kMaxFailures = 5;
    static constexpr qint64 kRetainMs = 60 * 60 * 1000;

    SmsCodes(Database& db, ServerClock& clock, QString fixedCode, bool echo)
        : m_db(db), m_clock(clock), m_fixedCode(std::move(fixedCode)), m_echo(echo) {}

    // Returns the code's identifier; refuses a resend within a minute of an unused code.
    QString send(const QString& mobile, const QString& purpose);

    // Refuses (throws Refusal) unless the code is right; a right code is spent at once.
    // An empty codeId means the newest code sent to the phone for the purpose.
    void verify(const QString& codeId, const QString& mobile, const QString& purpose,
                const QString& code);

    struct Sent {
        QString id;
        QString code;
    };
    std::optional<Sent> last(const QString& mobile, const QString& purpose) const;

private:
    Database& m_db;
    ServerClock& m_clock;
    QString m_fixedCode;
    bool m_echo;
};
