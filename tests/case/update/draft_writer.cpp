// Fills the update form of one case and waits to be killed, for the draft test:
//   km-update-draft-writer PREFS_FILE    (XDG_DATA_HOME names where drafts go)
// Prints "ready" once everything typed is on disk.
#include <QCoreApplication>
#include <QDate>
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
    form.setAmountText(QStringLiteral("1000.5"));
    form.chooseDate(QDate(2024, 6, 10));
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
