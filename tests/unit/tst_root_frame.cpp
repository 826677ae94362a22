/*
 * Drives TabModel directly and watches its signals: which tab choices ask for the organisations to
 * be reloaded, and how showCasePage both moves to tab 1 and leaves a status for the case page to
 * collect.
 */
#include <QSignalSpy>
#include <QTest>

#include "ui/pages/root/tab_model.h"

class TestRootFrame : public QObject {
    Q_OBJECT

private slots:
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
        QSignalSpy changed(&model, &TabModel::pageChanged);
        model.showCasePage("2");
        QCOMPARE(model.selectedIndex(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        QCOMPARE(model.getInitCaseStatus(), QString("2"));
        // Reading the status also empties it, so the second read gives an empty string and a later
        // visit does not apply "2" again.
        QCOMPARE(model.getInitCaseStatus(), QString());
    }
};

QTEST_GUILESS_MAIN(TestRootFrame)
#include "tst_root_frame.moc"
