/*
 * Runs the QML tests of the review pages with a stub server in place of the platform. Qt Quick
 * Test first calls applicationAvailable, which starts the server and seeds its answers, then
 * qmlEngineAvailable, which hands that same server to the QML side as reviewServer so tests can
 * change an answer.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "config/build_config.h"
#include "manager/app_root.h"
#include "manager/session.h"
#include "review_server.h"

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

// The review pages load through the application's own client, pointed at a server with
// canned answers that the QML tests switch; organisation 10001 is selected.
class Setup : public QObject {
    Q_OBJECT
    ReviewServer* m_server = nullptr;

public slots:
    void applicationAvailable() {
        m_server = new ReviewServer;
        // The server must exist first, because the client is redirected to the address it reports.
        BuildConfig::instance().setBaseUrlOverride(m_server->baseUrl());
        Session::instance().setSelectedCompany(Company::fromJson(
            Json{{"id", "10001"}, {"companyName", "岚川市江北区人民调解委员会"}, {"role", "1"}}));
        m_server->answer(ReviewServer::List, R"({"content":[
            {"id":"r1","debtorName":"张三","reviewStatus":"0","caseStage":"383"},
            {"id":"r2","debtorName":"李四","reviewStatus":"1","caseStage":"381"},
            {"debtorName":"王五","reviewStatus":"2","caseStage":"385"}]})");
        // Status 9 matches none of the three rows above.
        m_server->answer(ReviewServer::Counts, R"({"0":1,"1":1,"2":1,"9":4})");
        m_server->answer(ReviewServer::Detail, R"({"id":"r1","caseId":"c1","caseStage":"383",
            "reviewStatus":"0","createTime":"2024-05-01 10:00:00",
            "repaymentRecord":{"caseNo":"TJ-1","repaymentAmount":1000,"paymentMode":"1",
                "paymentBankCardNo":"6222020000000000","repaymentCompanyName":"岚川资产",
                "repaymentDate":"2024-04-30 00:00:00"},
            "annexEntityList":[{"fileId":"f1","fileName":"凭证.pdf","fileSuffix":"pdf"}]})");
        m_server->answer(ReviewServer::Cancel, {});
    }
    // Qt Quick Test finds this slot by its name and argument type; under another name it would
    // silently not be called.
    void qmlEngineAvailable(QQmlEngine* engine) {
        installEngineSupport(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("reviewServer"), m_server);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(case_review_quick, Setup)
#include "tst_case_review_quick.moc"
