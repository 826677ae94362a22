#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>
#include "test_timing.h"

// Runs the built kestrelmed-server on a free loopback port with a fresh database, for tests.
// The server is killed when this object goes away.
//
//     LocalPlatform platform;
//     QVERIFY(platform.start());
//     client.setBaseUrl(platform.baseUrl());   // "http://127.0.0.1:PORT/api"
class LocalPlatform {
public:
    static constexpr const char* kFixedSmsCode = "123456";

    // extraArguments are appended to the defaults (see arguments()).
    explicit LocalPlatform(QStringList extraArguments = {});
    ~LocalPlatform();
    LocalPlatform(const LocalPlatform&) = delete;
    LocalPlatform& operator=(const LocalPlatform&) = delete;

    // "--port 0 --db <fresh file> --reset --test-control --fixed-sms-code 123456" + extras.
    QStringList arguments() const;
    // Replaces the whole argument list; call before start().
    void setArguments(const QStringList& arguments) { m_arguments = arguments; }

    // Starts the server and waits until it prints its address.
    bool start(int timeoutMs = scaledMs(15000));
    void stop();
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    quint16 port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    QString baseUrl() const;    // "http://127.0.0.1:PORT/api"
    QString socketUrl() const;  // "ws://127.0.0.1:PORT/api/web-socket/ws"
    QString databasePath() const;
    QString output() const { return QString::fromUtf8(m_output); }       // what the server printed
    QString errorOutput() const { return QString::fromUtf8(m_errors); }  // and its log

    static QString demoPhone();
    // Accounts that share no organisation with the demo user.
    static QString otherOrganisationPhone();

    // Test-control calls; each waits for the answer (at most 5 s).
    QString lastSmsCode(const QString& phone, const QString& purpose = {});
    int pushCommand(const QString& identity,
                    const QString& command);  // frames delivered, -1 on error
    int pushCommandToUser(const QString& userId, const QString& command);
    bool shiftClock(qint64 seconds);
    QStringList subscribedIdentities();
    bool postNotice(const QString& userId, const QString& command, const QString& title,
                    const QJsonObject& content = {});
    bool reset();
    // Platform staff decide a review: "1" passes it, "2" rejects it with the reason.
    bool decideReview(const QString& reviewId, const QString& reviewStatus,
                      const QString& reviewExplain = {});

    // Raw test-control request; returns the envelope's "data" or nothing on failure.
    std::optional<QJsonValue> control(const QByteArray& method, const QString& pathAndQuery,
                                      const QJsonObject& body = {});

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QStringList m_arguments;
    QByteArray m_output;
    QByteArray m_errors;
    quint16 m_port = 0;
};
