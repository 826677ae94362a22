// Fills the update form of one case, types its amount as a hundred keystrokes and waits to be
// killed, for the draft test:
//   km-update-draft-writer PREFS_FILE    (XDG_DATA_HOME names where drafts go)
// Prints "ready N" once everything typed is on disk, N being the drafts written.
#include <QCoreApplication>
#include <QDate>
#include <QTest>
#include <cstdio>

#include "manager/session.h"
#include "manager/storage_manager.h"
#include "ui/pages/case/update/external_mediate_update_model.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrelmed"));
    if (argc < 2) return 2;
    StorageManager::initAt(QString::fromLocal8Bit(argv[1]));
    Session::instance().reload();
    if (!Session::instance().user()) return 3;

    ExternalMediationInfo info;
    info.id = QStringLiteral("50001");
    info.caseId = QStringLiteral("60001");
    info.caseNo = QStringLiteral("LC2024050017");
    ExternalMediateUpdateModel form;
    form.setInfo(info);
    form.chooseInstalments(12);
    form.setAgreedAmountText(QStringLiteral("5000"));
    form.choosePaymentMode(0);
    form.setAccountText(QStringLiteral("6222021234567890"));
    form.chooseDate(QDate(2024, 6, 10));
    // Typed fast: a key every few milliseconds, a mistake typed and taken back.
    const QString typed = QStringLiteral("1000.5");
    QStringList keys;
    for (int round = 0; keys.size() < 94; ++round) {
        for (int i = 1; i <= 4; ++i) keys << typed.left(i);
        for (int i = 3; i >= 1; --i) keys << typed.left(i);
    }
    keys << QString() << typed.left(1) << typed.left(2) << typed.left(3) << typed.left(4)
         << typed.left(5) << typed;
    for (const QString& text : keys) {
        form.setAmountText(text);
        QTest::qWait(3);
    }
    if (!QTest::qWaitFor([&] { return !form.drafts()->hasPending(); }, 10000)) return 4;
    DraftWriter::waitForDisk();
    std::printf("ready %d\n", form.drafts()->writes());
    std::fflush(stdout);
    return app.exec();
}
