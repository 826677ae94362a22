// Signs a user in on a running local platform (started with --fixed-sms-code) and leaves a
// preference file holding the signed-in user, for kestrelmed-render --prefs.
//   km-sign-in-prefs --base-url http://127.0.0.1:PORT/api --prefs FILE [--phone 13800000001]
#include <QCommandLineParser>
#include <QGuiApplication>

#include "signed_in_session.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"base-url", "API base address", "url"});
    parser.addOption({"prefs", "preference file to write", "file"});
    parser.addOption({"phone", "account", "phone", QStringLiteral("13800000001")});
    parser.addOption({"sms-code", "the server's fixed SMS code", "code", QStringLiteral("123456")});
    parser.process(app);
    if (!parser.isSet("base-url") || !parser.isSet("prefs")) parser.showHelp(2);

    SignedInSession session(parser.value("base-url"), parser.value("prefs"),
                            parser.value("sms-code"));
    if (!session.signIn(parser.value("phone"))) {
        qCritical().noquote() << session.error();
        return 1;
    }
    qInfo().noquote() << "signed in" << session.user()->id << "->" << session.prefsFile();
    return 0;
}
