/*
 * Turns the command line into ServerOptions, starts a PlatformServer with them and runs the event
 * loop. Every numeric option is parsed and checked against its range before the server exists, so
 * a bad value ends the program with code 2 and touches nothing. A server that cannot start ends it
 * with code 1. The application object is created first and destroyed last, since the server lives
 * inside its lifetime.
 */
#include "core/seed.h"
#include "platform_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include <sys/resource.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrelmed-server"));
    QCoreApplication::setOrganizationName(QStringLiteral("kestrelmed"));
    // --version prints this, so it has to be set before the parser runs.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Local mediation platform: REST under /api and a STOMP socket, on 127.0.0.1."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Defaults are given as text and go through the same parsing and checks as typed values.
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one."),
                               QStringLiteral("port"), QStringLiteral("8080"));
    QCommandLineOption dbOpt(QStringLiteral("db"), QStringLiteral("SQLite database file."),
                             QStringLiteral("path"), PlatformServer::defaultDatabasePath());
    QCommandLineOption resetOpt(QStringLiteral("reset"),
                                QStringLiteral("Recreate the database with the demo data."));
    QCommandLineOption smsOpt(QStringLiteral("fixed-sms-code"),
                              QStringLiteral("Every SMS code is this one (tests and demos only)."),
                              QStringLiteral("code"));
    QCommandLineOption controlOpt(QStringLiteral("test-control"),
                                  QStringLiteral("Enable /test-control/ routes (tests only)."));
    QCommandLineOption beatOpt(QStringLiteral("heart-beat-ms"),
                               QStringLiteral("Socket heart-beat the broker offers, both ways."),
                               QStringLiteral("ms"), QStringLiteral("5000"));
    QCommandLineOption autoLoginOpt(
        QStringLiteral("auto-login-days"),
        QStringLiteral("Automatic login works this many days after a device's last SMS sign-in."),
        QStringLiteral("days"), QStringLiteral("30"));
    QCommandLineOption generateOpt(
        QStringLiteral("generate-cases"),
        QStringLiteral("Add this many in-mediation cases of the demo mediator (list benchmarks)."),
        QStringLiteral("count"), QStringLiteral("0"));
    QCommandLineOption capOpt(
        QStringLiteral("max-connections-per-address"),
        QStringLiteral("Open connections one address may hold, half of them at most WebSockets."),
        QStringLiteral("count"), QStringLiteral("256"));
    parser.addOptions(
        {portOpt, dbOpt, resetOpt, smsOpt, controlOpt, beatOpt, autoLoginOpt, generateOpt, capOpt});
    // Does not return for --help, --version or an unknown option: it prints its message and exits
    // the program.
    parser.process(app);

    ServerOptions options;
    bool ok = false;
    // toUInt() reports failure for text such as "abc" or "-1" through ok. Each later conversion
    // overwrites ok, so it has to be tested straight after each one.
    const uint port = parser.value(portOpt).toUInt(&ok);
    // Checked before the cast to quint16, which would wrap 65536 to 0 and so quietly ask for a
    // free port.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "invalid --port\n");
        return 2;
    }
    options.port = quint16(port);
    options.dbPath = parser.value(dbOpt);
    options.reset = parser.isSet(resetOpt);
    options.fixedSmsCode = parser.value(smsOpt);
    options.testControl = parser.isSet(controlOpt);
    options.heartBeatMs = parser.value(beatOpt).toInt(&ok);
    // A failed conversion also yields 0, which is an accepted value here, so only ok tells "x"
    // from "0".
    if (!ok || options.heartBeatMs < 0) {
        std::fprintf(stderr, "invalid --heart-beat-ms\n");
        return 2;
    }

    options.autoLoginDays = parser.value(autoLoginOpt).toInt(&ok);
    if (!ok || options.autoLoginDays < 1 || options.autoLoginDays > 3650) {
        std::fprintf(stderr, "invalid --auto-login-days\n");
        return 2;
    }

    options.generateCases = parser.value(generateOpt).toInt(&ok);
    // The upper bound comes from the seed code, so changing it there changes what is accepted
    // here.
    if (!ok || options.generateCases < 0 || options.generateCases > seed::kMaxGeneratedCases) {
        std::fprintf(stderr, "invalid --generate-cases\n");
        return 2;
    }

    options.maxConnectionsPerAddress = parser.value(capOpt).toInt(&ok);
    // The accepted range is 8 to 768, both ends included.
    if (!ok || options.maxConnectionsPerAddress < 8 || options.maxConnectionsPerAddress > 768) {
        std::fprintf(stderr, "invalid --max-connections-per-address\n");
        return 2;
    }

    // Connections are capped below the usual soft limit already; the hard one is room to spare.
    rlimit files{};
    // Raises the soft limit to the hard one, which needs no privileges, and does so before the
    // server opens any socket. If either call fails, the program goes on with the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    PlatformServer server(options);
    QString error;
    // start() fills in error when it fails, and that text is all the user gets to see.
    if (!server.start(&error)) {
        std::fprintf(stderr, "kestrelmed-server: %s\n", qPrintable(error));
        return 1;
    }
    // Asked for only after start(), because with port 0 the real port is not known until the
    // server listens.
    std::printf("kestrelmed-server listening on %s\n", qPrintable(server.origin()));
    std::printf("database: %s\n", qPrintable(options.dbPath));
    std::printf("demo account: %s (sign in with the picture code and the SMS code printed here)\n",
                qPrintable(seed::kDemoPhone));
    if (options.testControl) std::printf("test-control routes enabled\n");
    // When stdout is a pipe or a file it is buffered in full, and exec() runs until shutdown.
    // Without the flush, a script waiting for the chosen port would not see these lines.
    std::fflush(stdout);
    return app.exec();
}
