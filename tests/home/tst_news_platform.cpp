#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "await.h"
#include "local_platform.h"
#include "net/api/base_http.h"
#include "net/service/information_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/news/information_model.h"

using Footer = RefreshController::FooterState;

// News against the local platform, signed in as the demo mediator (27 items, 7 of them
// announcements).
class TestNewsPlatform : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalPlatform> m_platform;
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<InformationService> m_news;

    // The item as the platform has it now, without opening it.
    InformationInfo fetch(const QString& id) {
        return await(m_news->information(id)).value.value_or(InformationInfo());
    }

private slots:
    void initTestCase() {
        m_platform = std::make_unique<LocalPlatform>();
        QVERIFY(m_platform->start());
        m_session = std::make_unique<SignedInSession>(*m_platform);
        QVERIFY2(m_session->signIn(), qPrintable(m_session->error()));
        m_news = std::make_unique<InformationService>(&m_session->client());
    }
    void cleanupTestCase() {
        m_news.reset();
        m_session.reset();
        m_platform.reset();
    }

    void paging_data() {
        QTest::addColumn<InformationType>("type");
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<Footer>("afterFirst");
        QTest::addColumn<int>("all");
        QTest::newRow("recommended: two pages")
            << InformationType::Recommend << 20 << Footer::CanLoad << 27;
        QTest::newRow("announcements: one page")
            << InformationType::Notice << 7 << Footer::NoMore << 7;
    }
    void paging() {
        QFETCH(InformationType, type);
        InformationModel list(m_news.get());
        list.setInformationType(type);
        list.initData();
        QTRY_VERIFY_WITH_TIMEOUT(!list.isBusy(), scaledMs(10000));
        QVERIFY2(list.isIdle(), qPrintable(list.toString()));
        QTEST(int(list.list()->rowCount()), "firstPage");
        QTEST(list.refreshController()->footerState(), "afterFirst");
        list.loadMore();
        QTRY_COMPARE_WITH_TIMEOUT(list.refreshController()->footerState(), Footer::NoMore,
                                  scaledMs(10000));
        QTEST(int(list.list()->rowCount()), "all");
        QSet<QString> ids;
        QString previous = QStringLiteral("9999");
        for (int row = 0; row < list.list()->rowCount(); ++row) {
            const InformationInfo info = list.rows()->at(row);
            if (type == InformationType::Notice) QCOMPARE(info.type, QString("1"));
            ids.insert(info.id);
            // Newest first.
            QVERIFY2(info.createTime <= previous, qPrintable(info.createTime));
            previous = info.createTime;
        }
        QCOMPARE(ids.size(), list.list()->rowCount());
    }

    // A like, then taking it back: the second request says "false", and the counts follow.
    void likeToggles() {
        InformationModel list(m_news.get());
        InformationModel pane(m_news.get());
        connect(&list, &InformationModel::chosen, &pane, &InformationModel::setInfo);
        list.initData();
        QTRY_VERIFY_WITH_TIMEOUT(pane.hasInfo(), scaledMs(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!pane.info().content.isEmpty(), scaledMs(10000));
        const InformationInfo first = pane.info();
        QVERIFY(!first.isLike);

        for (const bool liked : {true, false}) {
            pane.praise();
            QVERIFY(pane.actionRunning());
            pane.praise();  // ignored while the first runs
            QTRY_VERIFY_WITH_TIMEOUT(!pane.actionRunning(), scaledMs(10000));
            QCOMPARE(pane.info().isLike, liked);
            QCOMPARE(pane.info().likes, first.likes + (liked ? 1 : 0));
        }
    }

    // Opening an item counts one read for this user, however often it is opened.
    void readsCountOnce() {
        InformationModel list(m_news.get());
        list.setInformationType(InformationType::Notice);
        list.initData();
        QTRY_VERIFY_WITH_TIMEOUT(list.list()->rowCount() > 0, scaledMs(10000));
        const InformationInfo listed = list.rows()->at(1);
        QVERIFY(!listed.isRead);
        for (int i = 0; i < 2; ++i) {
            InformationModel pane(m_news.get());
            pane.setInfo(listed);
            QTRY_VERIFY_WITH_TIMEOUT(fetch(listed.id).isRead, scaledMs(10000));
            QCOMPARE(fetch(listed.id).readeNum, listed.readeNum + 1);
        }
    }

    // The demo's hostile item reaches the pane without its script, handler or javascript:
    // link, and its pictures lead to the platform's previews.
    void hostileBodyMadeSafe() {
        const InformationInfo info = fetch(QStringLiteral("60027"));
        QVERIFY(info.content.contains("<script"));
        QVERIFY(!info.safeContent.isEmpty());
        for (const char* gone : {"<script", "onerror", "javascript:", "alert("})
            QVERIFY2(!info.safeContent.contains(QLatin1String(gone), Qt::CaseInsensitive), gone);
        QVERIFY(info.safeContent.contains("<img src=\"" + m_platform->baseUrl() +
                                          "/file-service/file/preview/"));
    }
};

QTEST_GUILESS_MAIN(TestNewsPlatform)
#include "tst_news_platform.moc"
