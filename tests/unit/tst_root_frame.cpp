#include <QSignalSpy>
#include <QTest>

#include "ui/pages/root/tab_model.h"

class TestRootFrame : public QObject {
    Q_OBJECT

private slots:
    void listenersAndCallbackHearChanges() {
        TabModel model;
        QList<int> heard, callback;
        const int id = model.addPageChangedListener([&](int i) { heard << i; });
        QCOMPARE(model.addPageChangedListener({}), 0);  // an absent listener is ignored
        model.setPageChangedCallback([&](int i) { callback << i; });
        model.changeSelectPage(2);
        model.removePageChangedListener(id);
        model.changeSelectPage(4);
        QCOMPARE(heard, QList<int>({2}));
        QCOMPARE(callback, QList<int>({2, 4}));
        QCOMPARE(model.selectedIndex(), 4);
    }

    void organisationsReloadOnFirstThreeTabs_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("首页") << 0 << true;
        QTest::newRow("案件") << 1 << true;
        QTest::newRow("通讯录") << 2 << true;
        QTest::newRow("消息") << 3 << false;
        QTest::newRow("我的") << 4 << false;
    }
    void organisationsReloadOnFirstThreeTabs() {
        QFETCH(int, index);
        TabModel model;
        QSignalSpy reload(&model, &TabModel::organisationsReloadRequested);
        model.selectTab(index);
        QTEST(reload.count() == 1, "reloads");
    }

    void caseStatusIsTakenOnce() {
        TabModel model;
        model.showCasePage("2");
        QCOMPARE(model.selectedIndex(), 1);
        QCOMPARE(model.getInitCaseStatus(), QString("2"));
        QCOMPARE(model.getInitCaseStatus(), QString());
    }
};

QTEST_GUILESS_MAIN(TestRootFrame)
#include "tst_root_frame.moc"
