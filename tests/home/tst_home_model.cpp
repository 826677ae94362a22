#include <QHttpServer>
#include <QHttpServerResponse>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "await.h"
#include "crafted_server.h"
#include "manager/session.h"
#include "manager/storage_manager.h"
#include "model/entity/mediation_performance_info.h"
#include "net/api/base_http.h"
#include "net/service/case_service.h"
#include "net/service/message_service.h"
#include "test_timing.h"
#include "ui/pages/home/animated_num_widget.h"
#include "ui/pages/home/home_model.h"

namespace {
const QString kFigures = "/order-service/caseInfoI/getPeopleMediationHome/";
const QString kNotices = "/msg-service/msgRecord/findPage";

Company company(const QString& id) {
    Company c;
    c.id = id;
    c.companyName = "机构" + id;
    return c;
}
}  // namespace

class TestHomeModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        UserInfo u;
        u.id = "u1";
        u.accessToken = "t";
        Session::instance().setUser(u);
    }

    void figures_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("acceptance");
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("mediationAmount");
        QTest::addColumn<QString>("repaymentAmount");
        QTest::addColumn<QString>("successRate");

        QTest::newRow("three of four, amounts as written")
            << QByteArray(R"({"mediationCaseNum":3,"totalCaseNum":4,"mediationAmount":1000,
                             "repaymentAmount":1000.5})")
            << "75%" << 0.75 << "1000"
            << "1000.5"
            << "100.05%";
        QTest::newRow("a real sent with .0 keeps it")
            << QByteArray(R"({"mediationCaseNum":1,"totalCaseNum":3,"mediationAmount":1000.0,
                             "repaymentAmount":250})")
            << "33%" << 1.0 / 3 << "1000.0"
            << "250"
            << "25.00%";
        QTest::newRow("nothing received: empty ring")
            << QByteArray(R"({"mediationCaseNum":0,"totalCaseNum":0,"mediationAmount":0,
                             "repaymentAmount":5})")
            << "0%" << 0.0 << "0"
            << "5"
            << "0.00%";
        QTest::newRow("accepted without a total")
            << QByteArray(R"({"mediationCaseNum":2,"totalCaseNum":0})") << "0%" << 0.0 << "0"
            << "0"
            << "0.00%";
        QTest::newRow("nothing repaid")
            << QByteArray(R"({"mediationAmount":800,"repaymentAmount":0})") << "0%" << 0.0 << "800"
            << "0"
            << "0.00%";
        QTest::newRow("all absent") << QByteArray("{}") << "0%" << 0.0 << "0"
                                    << "0"
                                    << "0.00%";
        QTest::newRow("amount not a number reads as absent")
            << QByteArray(R"({"mediationAmount":"很多","repaymentAmount":null})") << "0%" << 0.0
            << "0"
            << "0"
            << "0.00%";
    }
    void figures() {
        QFETCH(QByteArray, data);
        const auto info = MediationPerformanceInfo::fromJson(*JsonText::parse(data));
        CraftedServer server;
        server.replyJson(kNotices, R"({"code":200,"data":{"content":[]}})");
        server.reply(kFigures + "c1", 200,
                     R"({"code":200,"data":)" + JsonText::dump(info.toJson()) + "}");
        Session::instance().setSelectedCompany(company("c1"));
        ApiClient client(server.baseUrl());
        CaseService cases(&client);
        MessageService messages(&client);
        HomeModel model(&cases, &messages, nullptr);
        QSignalSpy changed(&model, &BaseModel::changed);
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(model.performance().has_value(), scaledMs(5000));

        QTEST(model.acceptanceText(), "acceptance");
        QFETCH(double, share);
        QVERIFY(qAbs(model.acceptanceShare() - share) < 1e-9);
        QTEST(model.mediationAmountText(), "mediationAmount");
        QTEST(model.repaymentAmountText(), "repaymentAmount");
        QTEST(model.successRateText(), "successRate");
        // What is written back reads the same again.
        QCOMPARE(MediationPerformanceInfo::fromJson(info.toJson()), info);
    }

    // A switch clears the figures at once; the answer for the organisation left behind never
    // shows, even when it arrives after the new one's.
    void organisationSwitchDropsStaleFigures() {
        CraftedServer server;
        server.replyJson(kNotices, R"({"code":200,"data":{"content":[]}})");
        server.replyJson(kFigures + "a", R"({"code":200,"data":{"mediation":11}})");
        server.replyJson(kFigures + "b", R"({"code":200,"data":{"mediation":22}})");
        ApiClient client(server.baseUrl());
        CaseService cases(&client);
        MessageService messages(&client);
        Session::instance().setSelectedCompany(company("a"));
        HomeModel model(&cases, &messages, nullptr);
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(model.performance().has_value(), scaledMs(5000));
        QCOMPARE(model.performance()->mediation, qint64(11));

        // Ask for a's figures again, then switch before the answer is read.
        model.initData();
        Session::instance().setSelectedCompany(company("b"));
        QVERIFY(!model.performance());
        QCOMPARE(model.caseStats().first().toMap().value("count").toString(), QString("0件"));
        QTRY_VERIFY_WITH_TIMEOUT(model.performance().has_value(), scaledMs(5000));
        QCOMPARE(model.performance()->mediation, qint64(22));
        QTest::qWait(50);
        QCOMPARE(model.performance()->mediation, qint64(22));

        // No organisation: no request, and nothing of b's remains.
        const int asked = server.requestCount();
        Session::instance().setSelectedCompany(std::nullopt);
        QVERIFY(!model.performance());
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(), asked + 1, scaledMs(5000));
        QTest::qWait(50);
        QCOMPARE(server.requestCount(), asked + 1);  // the notices only
    }

    // The notices make the page state until they have loaded once; after that a failure keeps
    // them and only says so. Figures that fail stay as they were.
    void noticesAndQuietFigures() {
        // Answers that change during the test: a crafted server keeps its first reply.
        bool up = false;
        QHttpServer server;
        const quint16 port = server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        const auto answer = [&up](const QByteArray& data) {
            if (!up) return QHttpServerResponse(QHttpServerResponder::StatusCode::BadGateway);
            return QHttpServerResponse("application/json", R"({"code":200,"data":)" + data + "}");
        };
        server.route("/api" + kNotices, [&answer] {
            return answer(R"({"content":[{"title":"还款通知","command":"1030301"}]})");
        });
        server.route("/api" + kFigures + "c1", [&answer] { return answer(R"({"complete":4})"); });
        ApiClient client(QStringLiteral("http://127.0.0.1:%1/api").arg(port));
        CaseService cases(&client);
        MessageService messages(&client);
        Session::instance().setSelectedCompany(company("c1"));
        HomeModel model(&cases, &messages, nullptr);
        model.initData();
        QVERIFY(model.isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(model.isError(), scaledMs(5000));
        QVERIFY(!model.loadedOnce());
        QVERIFY(!model.performance());

        up = true;
        QSignalSpy pulled(&model, &HomeModel::refreshFinished);
        model.refresh();
        QVERIFY(pulled.wait(scaledMs(5000)));
        QVERIFY(model.isIdle());
        QCOMPARE(model.notices().size(), 1);
        QCOMPARE(model.notices().first().toMap().value("title").toString(), QString("还款通知"));
        QTRY_VERIFY_WITH_TIMEOUT(model.performance().has_value(), scaledMs(5000));

        up = false;
        model.refresh();
        QVERIFY(pulled.wait(scaledMs(5000)));
        QVERIFY(model.isIdle());
        QCOMPARE(model.notices().size(), 1);
        QTest::qWait(50);
        QCOMPARE(model.performance()->complete, qint64(4));
    }

    void countsUp() {
        AnimatedNumWidget number;
        number.setFormat(AnimatedNumWidget::Format::Amount);
        number.setTarget(1234.5);
        QCOMPARE(number.value(), 0.0);
        QTRY_COMPARE(number.text(), QString("1,234.50"));
        number.setTarget(0);
        QCOMPARE(number.text(), QString("0.00"));
    }
};

QTEST_GUILESS_MAIN(TestHomeModel)
#include "tst_home_model.moc"
