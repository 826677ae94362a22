/*
 * Tests the notice list, the unread dot and the version check with real requests to a local
 * server. Each test gets its own server and signed-in session, because tests post notices, mark
 * them read or stop the server. Answers arrive through the event loop, so a test starts a call,
 * waits for a state or signal and only then compares. Where nothing is supposed to happen, it
 * first waits until the client has no request left.
 */
#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "await.h"
#include "local_platform.h"
#include "net/api/base_http.h"
#include "net/service/app_version_service.h"
#include "net/service/message_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/message/notice_list_model.h"
#include "view_model/jpush_model.h"
#include "view_model/version_check_model.h"

using Footer = RefreshController::FooterState;
using namespace std::chrono_literals;

// The message and version services against the local platform, signed in as the demo
// mediator (7 notices, 3 unread).
class TestMessagesPlatform : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalPlatform> m_platform;
    // The message service borrows this session's client, and the session is signed in on the
    // platform above, so the three are created in that order.
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<MessageService> m_messages;

    // Posts n notices to the signed-in user, numbered in title and content so that they can be
    // told apart.
    void postNotices(int n) {
        const QString userId = m_session->user()->id;
        for (int i = 0; i < n; ++i)
            QVERIFY(m_platform->postNotice(userId, QStringLiteral("1030301"),
                                           QStringLiteral("还款通知 %1").arg(i),
                                           QJsonObject{{QStringLiteral("序号"), i}}));
    }

    static bool settled(const BaseModel& model) { return !model.isBusy(); }

private slots:
    void init() {
        m_platform = std::make_unique<LocalPlatform>();
        QVERIFY(m_platform->start());
        m_session = std::make_unique<SignedInSession>(*m_platform);
        QVERIFY2(m_session->signIn(), qPrintable(m_session->error()));
        m_messages = std::make_unique<MessageService>(&m_session->client());
    }
    // Released in the reverse order of creation, so that the service goes before the client it
    // points to and the session before its server.
    void cleanup() {
        m_messages.reset();
        m_session.reset();
        m_platform.reset();
    }

    // Here extra is added to the 7 seeded notices. An afterMore of -1 ends the row after the first
    // page.
    void noticePages_data() {
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<Footer>("afterFirst");
        QTest::addColumn<int>("afterMore");
        QTest::addColumn<int>("pageAfterMore");
        QTest::newRow("7 notices: no more") << 0 << 7 << Footer::NoMore << -1 << 1;
        // 7 + 13 = 20 notices all fit on the first page, yet the footer still offers more. The
        // second request brings nothing, so the list stays at 20 and the page number at 1.
        QTest::newRow("20 notices: ask again, nothing comes")
            << 13 << 20 << Footer::CanLoad << 20 << 1;
        // 7 + 45 = 52 notices: 40 on the first page and the remaining 12 on the second, which ends
        // the list.
        QTest::newRow("52 notices: 40 to a page") << 45 << 40 << Footer::CanLoad << 52 << 2;
    }

    void noticePages() {
        QFETCH(int, extra);
        QFETCH(int, firstPage);
        QFETCH(Footer, afterFirst);
        QFETCH(int, afterMore);
        QFETCH(int, pageAfterMore);
        postNotices(extra);

        NoticeListModel model(m_messages.get(), nullptr);
        // Checks the list's signals and indexes against the model rules during every change made
        // below.
        QAbstractItemModelTester tester(model.list(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.initData();
        // Checked before the event loop runs, so no answer can have arrived yet.
        QVERIFY(model.isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(settled(model), scaledMs(10000));
        QVERIFY2(model.isIdle(), qPrintable(model.toString()));
        QCOMPARE(model.list()->rowCount(), firstPage);
        QCOMPARE(model.refreshController()->footerState(), afterFirst);
        if (afterMore < 0) return;

        // Created after the first page, so it counts only what loadMore() inserts.
        QSignalSpy inserted(model.list(), &QAbstractItemModel::rowsInserted);
        model.loadMore();
        QTRY_COMPARE_WITH_TIMEOUT(model.refreshController()->footerState(), Footer::NoMore,
                                  scaledMs(10000));
        QCOMPARE(model.list()->rowCount(), afterMore);
        QCOMPARE(model.pageNumber(), pageAfterMore);
        // The 12 further rows must arrive as one insertion, and an empty page must not signal any.
        QCOMPARE(inserted.size(), afterMore > firstPage ? 1 : 0);
        QVERIFY(model.isIdle());
    }

    // The demo data stores every notice's content as the text of a JSON object.
    void seededNoticesRead() {
        NoticeListModel model(m_messages.get(), nullptr);
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(settled(model), scaledMs(10000));
        QVERIFY2(model.isIdle(), qPrintable(model.toString()));
        // The two notices are found by their kind and not by row, so the test does not depend on
        // the order of the list.
        std::optional<MessageInfo> join, reminder;
        for (int row = 0; row < model.list()->rowCount(); ++row) {
            const MessageInfo m = model.itemAt(row);
            if (m.isUserJoinApply()) join = m;
            if (m.command == MessageCommand::timeoutUnhandled) reminder = m;
        }
        QVERIFY(join && reminder);
        // Every entry of the JSON object becomes name, colon and value followed by spaces, and the
        // spaces after the last entry stay.
        QCOMPARE(join->contentText(),
                 QStringLiteral("申请人：何婷      申请机构：岚川市江北区人民调解委员会      "));
        QCOMPARE(join->companyId(), QVariant(QStringLiteral("10001")));
        QCOMPARE(join->timeText(), QStringLiteral("16:20:00"));
        QCOMPARE(join->dateText(), QStringLiteral("2024-06-11"));
        QCOMPARE(reminder->shownTitle(), QStringLiteral("您有超过约定更新时间的案件，请及时更新"));
    }

    void unreadFlag() {
        JPushModel model(m_messages.get());
        // Short enough for a quick test, long enough to be measured below.
        model.setClearDelay(150ms);
        QVERIFY(!model.hasNewMessage());
        model.initJPush();
        QTRY_VERIFY_WITH_TIMEOUT(model.hasNewMessage(), scaledMs(10000));

        // The dot goes only after the delay that follows marking everything read.
        QElapsedTimer sinceMarking;
        // Started before the call, so the measured time covers the whole delay and cannot come out
        // too short.
        sinceMarking.start();
        model.updateReadStatus();
        QTRY_VERIFY_WITH_TIMEOUT(!model.hasNewMessage(), scaledMs(10000));
        QVERIFY(sinceMarking.elapsed() >= 150);

        // Everything is read on the server now: a count of 0 keeps the dot off.
        QSignalSpy changed(&model, &BaseModel::changed);
        model.getUnReadMessageCount();
        // The dot is already off, so its state cannot tell whether the answer has come. The
        // changed signal can.
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, scaledMs(10000));
        QVERIFY(!model.hasNewMessage());

        postNotices(1);
        model.getUnReadMessageCount();
        QTRY_VERIFY_WITH_TIMEOUT(model.hasNewMessage(), scaledMs(10000));
        // Unlike updateReadStatus(), this takes effect at once, without the delay.
        model.clearMsgNum();
        QVERIFY(!model.hasNewMessage());
    }

    // New notices while the tab is away or the list is on screen: showing the tab again or
    // pulling the list loads them and clears the dot again.
    void dotClearedWhenTheListIsSeenAgain() {
        JPushModel unread(m_messages.get());
        unread.setClearDelay(10ms);
        // The list model is given the unread model so that loading notices can clear its dot. The
        // unread model is declared first and therefore outlives it.
        NoticeListModel model(m_messages.get(), &unread);
        QAbstractItemModelTester tester(model.list(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.open();
        QTRY_VERIFY_WITH_TIMEOUT(settled(model), scaledMs(10000));
        // The baseline for the counts below, so the test does not rely on the number of seeded
        // notices.
        const int seen = model.list()->rowCount();

        postNotices(1);
        unread.getUnReadMessageCount();
        // The dot has to be on first, otherwise its being off later would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(unread.hasNewMessage(), scaledMs(10000));
        model.tabShown();
        // The new row shows that the list was loaded again and the dot not merely hidden.
        QTRY_COMPARE_WITH_TIMEOUT(model.list()->rowCount(), seen + 1, scaledMs(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!unread.hasNewMessage(), scaledMs(10000));

        postNotices(1);
        unread.getUnReadMessageCount();
        QTRY_VERIFY_WITH_TIMEOUT(unread.hasNewMessage(), scaledMs(10000));
        model.refresh(false);  // a pull-down
        QTRY_COMPARE_WITH_TIMEOUT(model.list()->rowCount(), seen + 2, scaledMs(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!unread.hasNewMessage(), scaledMs(10000));
        // And the server agrees: nothing is unread any more.
        QCOMPARE(*await(m_messages->getUnReadCount()).value, 0);
    }

    void unreadFlagWhenTheServerIsGone() {
        JPushModel model(m_messages.get());
        model.setClearDelay(20ms);
        model.initJPush();
        QTRY_VERIFY_WITH_TIMEOUT(model.hasNewMessage(), scaledMs(10000));
        // Stopped only once the dot is on, so a failed count that wrongly cleared it would be
        // noticed.
        m_platform->stop();

        QSignalSpy changed(&model, &BaseModel::changed);
        model.getUnReadMessageCount();
        // Makes sure that a request really was sent; without one, the missing signal below would
        // mean nothing.
        QVERIFY(m_session->client().requestsInFlight() > 0);
        QVERIFY(drain(m_session->client()));
        // A failed count is not taken as 0: nothing is signalled and the dot stays as it was.
        QCOMPARE(changed.size(), 0);
        QVERIFY(model.hasNewMessage());

        // Marking read failed, the dot still goes.
        model.updateReadStatus();
        QTRY_VERIFY_WITH_TIMEOUT(!model.hasNewMessage(), scaledMs(10000));
    }

    // Sign-out drops a count still on its way: it cannot bring the dot back.
    void aCountAskedBeforeSignOutIsDropped() {
        auto model = std::make_unique<JPushModel>(m_messages.get());
        model->getUnReadMessageCount();
        // Called before the event loop runs again, so the count is certain to be still on its way.
        model->clearMsgNum();
        // Created after clearMsgNum(), so a change signalled by that call is not counted.
        QSignalSpy changed(model.get(), &BaseModel::changed);
        // The answer has to be in before the absence of a change proves that it was dropped.
        QVERIFY(drain(m_session->client()));
        QCOMPARE(changed.size(), 0);
        QVERIFY(!model->hasNewMessage());
    }

    void versionCheck() {
        AppVersionService service(&m_session->client());
        VersionCheckModel model(&service);
        QSignalSpy finished(&model, &VersionCheckModel::checkFinished);

        model.checkUpdate();
        QVERIFY(finished.wait(scaledMs(10000)));
        // takeFirst() empties the spy, so each later check reads its own result.
        QCOMPARE(finished.takeFirst().first().toBool(), true);
        QVERIFY(model.info().has_value());
        // A check can succeed and fill info() without there being anything newer to offer.
        QVERIFY(!model.isHaveNewVersion());

        const QString path = QStringLiteral("https://www.kestrelmed.cn/download/kestrelmed-1.1.0");
        // Makes the server announce a forced version, which the next check has to pick up field by
        // field.
        QVERIFY(m_platform->control("POST", QStringLiteral("version"),
                                    QJsonObject{{"optSystem", "3"},
                                                {"versionCode", 7},
                                                {"version", "1.1.0"},
                                                {"content", "1. 修复已知问题"},
                                                {"isForce", true},
                                                {"path", path}}));
        model.checkUpdate();
        QVERIFY(finished.wait(scaledMs(10000)));
        QCOMPARE(finished.takeFirst().first().toBool(), true);
        QVERIFY(model.isHaveNewVersion());
        QVERIFY(model.info()->isForce);
        QCOMPARE(model.info()->content, QStringLiteral("1. 修复已知问题"));
        QCOMPARE(model.info()->path, path);

        // An unreachable server shows nothing new and keeps the offer.
        m_platform->stop();
        model.checkUpdate();
        QVERIFY(finished.wait(scaledMs(10000)));
        // False reports a failed check, not the lack of an update, so the version found earlier
        // remains on offer.
        QCOMPARE(finished.takeFirst().first().toBool(), false);
        QVERIFY(model.isHaveNewVersion());
    }
};

QTEST_GUILESS_MAIN(TestMessagesPlatform)
#include "tst_messages_platform.moc"
