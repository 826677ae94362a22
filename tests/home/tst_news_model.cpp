#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "manager/session.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/information_service.h"
#include "test_timing.h"
#include "ui/pages/news/information_model.h"

namespace {
const QString kApi = "/api/user-service/informationI/";

QByteArray item(const QString& id, const QString& title) {
    return QStringLiteral(R"({"id":"%1","type":"0","title":"%2","content":"<p>%2</p>",)"
                          R"("readeNum":1,"likes":0})")
        .arg(id, title)
        .toUtf8();
}
QByteArray envelope(const QByteArray& data) {
    return R"({"code":200,"msg":"ok","data":)" + data + "}";
}
}  // namespace

// The news list and its detail pane against a platform whose answers the test decides.
class TestNewsModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QHttpServer m_server;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<InformationService> m_news;
    QStringList m_ids;             // the list, in order
    QMap<QString, int> m_reads;    // updateReadeNum per id
    QMap<QString, int> m_details;  // getInformationById per id
    QSet<QString> m_failing;       // ids whose detail fails
    QString m_lastListBody;

    QHttpServerResponse json(const QByteArray& data) {
        return QHttpServerResponse("application/json", envelope(data));
    }

private slots:
    void initTestCase() {
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        UserInfo u;
        u.id = "u1";
        u.accessToken = "t";
        Session::instance().setUser(u);
        const quint16 port = m_server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        m_server.route(kApi + "loadInformationByPageDesc", [this](const QHttpServerRequest& r) {
            m_lastListBody = QString::fromUtf8(r.body());
            QByteArray rows;
            for (const QString& id : std::as_const(m_ids))
                rows += (rows.isEmpty() ? "" : ",") + item(id, "标题" + id);
            return json("[" + rows + "]");
        });
        m_server.route(kApi + "getInformationById/<arg>", [this](const QString& id) {
            ++m_details[id];
            if (m_failing.contains(id))
                return QHttpServerResponse(QHttpServerResponder::StatusCode::BadGateway);
            return json(item(id, "详情" + id));
        });
        m_server.route(kApi + "updateReadeNum/<arg>/true", [this](const QString& id) {
            ++m_reads[id];
            return json("null");
        });
        m_client = std::make_unique<ApiClient>(QStringLiteral("http://127.0.0.1:%1/api").arg(port));
        m_news = std::make_unique<InformationService>(m_client.get());
    }
    void init() {
        m_ids = {"a", "b", "c"};
        m_reads.clear();
        m_details.clear();
        m_failing.clear();
    }

    void listAsksForItsType_data() {
        QTest::addColumn<InformationType>("type");
        QTest::addColumn<QString>("filter");
        QTest::newRow("recommended: no filter") << InformationType::Recommend << "null";
        QTest::newRow("announcements") << InformationType::Notice << "\"1\"";
    }
    void listAsksForItsType() {
        QFETCH(InformationType, type);
        InformationModel list(m_news.get());
        list.setInformationType(type);
        list.initData();
        QTRY_VERIFY_WITH_TIMEOUT(list.isIdle(), scaledMs(5000));
        const auto body = JsonText::parse(m_lastListBody.toUtf8());
        QVERIFY(body);
        QCOMPARE((*body)["pageSize"].get<int>(), 20);
        QFETCH(QString, filter);
        QCOMPARE(JsonText::dumpText((*body)["searchExample"]["type"]), filter);
    }

    // The pane shows the chosen row after every load of page 1, at first the first one; a
    // list that came back shorter gives its last row; a list on a hidden tab hands on nothing.
    void chosenRowAfterReloads() {
        InformationModel list(m_news.get());
        QSignalSpy chosen(&list, &InformationModel::chosen);
        list.initData();
        QVERIFY(chosen.wait(scaledMs(5000)));
        QCOMPARE(chosen.last().first().value<InformationInfo>().id, QString("a"));

        list.choose(2);
        QCOMPARE(chosen.last().first().value<InformationInfo>().id, QString("c"));
        list.refresh();
        QVERIFY(chosen.wait(scaledMs(5000)));
        QCOMPARE(chosen.last().first().value<InformationInfo>().id, QString("c"));

        m_ids = {"x", "y"};
        list.refresh();
        QVERIFY(chosen.wait(scaledMs(5000)));
        QCOMPARE(chosen.last().first().value<InformationInfo>().id, QString("y"));
        QCOMPARE(list.chosenRow(), 1);

        list.setActive(false);
        const auto before = chosen.count();
        list.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!list.loading(), scaledMs(5000));
        QTest::qWait(20);
        QCOMPARE(chosen.count(), before);
    }

    // Every hand-over refetches the item, but a read goes once per item opened, not again on
    // each reload of the list.
    void readCountedOncePerItem() {
        InformationModel list(m_news.get());
        InformationModel pane(m_news.get());
        connect(&list, &InformationModel::chosen, &pane, &InformationModel::setInfo);
        QSignalSpy chosen(&list, &InformationModel::chosen);
        list.initData();
        QVERIFY(chosen.wait(scaledMs(5000)));
        QTRY_COMPARE_WITH_TIMEOUT(pane.info().title, QString("详情a"), scaledMs(5000));
        for (int i = 0; i < 2; ++i) {
            list.refresh();
            QVERIFY(chosen.wait(scaledMs(5000)));
        }
        list.choose(1);
        list.choose(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_details.value("a"), 4, scaledMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(m_reads.value("b"), 1, scaledMs(5000));
        QTest::qWait(50);
        QCOMPARE(m_reads.value("a"), 1);
        QCOMPARE(m_reads.value("b"), 1);
    }

    // A failed detail keeps what the pane shows; an answer for an item no longer shown never
    // replaces the one shown.
    void detailFailuresAndLateAnswers() {
        InformationModel pane(m_news.get());
        InformationInfo a;
        a.id = "a";
        a.title = "列表a";
        pane.setInfo(a);
        QCOMPARE(pane.info().title, QString("列表a"));
        QTRY_COMPARE_WITH_TIMEOUT(pane.info().title, QString("详情a"), scaledMs(5000));

        m_failing = {"a"};
        pane.information();
        QTRY_COMPARE_WITH_TIMEOUT(m_details.value("a"), 2, scaledMs(5000));
        QTest::qWait(50);
        QCOMPARE(pane.info().title, QString("详情a"));
        QVERIFY(pane.isIdle());

        m_failing.clear();
        InformationInfo b;
        b.id = "b";
        b.title = "列表b";
        pane.setInfo(a);  // a's answer is on its way...
        pane.setInfo(b);  // ...when b is chosen
        QTRY_COMPARE_WITH_TIMEOUT(pane.info().title, QString("详情b"), scaledMs(5000));
        QTest::qWait(50);
        QCOMPARE(pane.info().id, QString("b"));
    }
};

QTEST_GUILESS_MAIN(TestNewsModel)
#include "tst_news_model.moc"
