import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// The home tab in the root frame against the local platform, signed in as the demo mediator.
Item {
    id: root
    width: 1500
    height: 900

    TabPage { id: frame; anchors.fill: parent; connectSocket: false }
    RightWindowHost {
        id: host
        Component.onCompleted: DialogHelper.host = host
    }

    TestCase {
        name: "HomePage"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null;
            if (item.objectName === name && item.visible !== false) return item;
            const kids = item.children || [];
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name);
                if (found) return found;
            }
            if (item.contentItem && item.contentItem.parent !== item) return findByName(item.contentItem, name);
            return null;
        }

        // The demo organisation's figures, then a status row opens the case tab on it.
        function test_figuresAndJumpToCases_data() {
            return [
                { tag: "调解中", row: 0, tab: 1 },
                { tag: "已回收", row: 2, tab: 3 },
            ];
        }
        function test_figuresAndJumpToCases(data) {
            frame.changeSelectPage(0);
            let home = null;
            tryVerify(function () { home = findByName(frame, "homePage"); return home !== null }, 5000);
            tryVerify(function () { return home.homeModel.loadedOnce && home.homeModel.isIdle }, 10000);
            const ring = findByName(home, "acceptanceText");
            tryVerify(function () { return ring.text !== "0%" }, 10000, "figures arrived");
            verify(/^\d+%$/.test(ring.text));
            compare(findByName(home, "acceptedText").text, home.homeModel.acceptedText);

            const row = findByName(home, "caseStat" + data.row);
            verify(row !== null);
            compare(row.modelData.label, data.tag);
            mouseClick(row);
            tryCompare(frame.tabModel, "selectedIndex", 1, 3000);
            let cases = null;
            tryVerify(function () { cases = findByName(frame, "casePage"); return cases !== null }, 5000);
            tryCompare(cases, "currentTab", data.tab, 5000);
            // The jump is taken once: back on the case tab later, it stays where the user is.
            compare(frame.tabModel.takeInitCaseTab(), -1);
        }

        function test_newsLinkOpensNews() {
            frame.changeSelectPage(0);
            const home = findByName(frame, "homePage");
            mouseClick(findByName(home, "newsLink"));
            let news = null;
            tryVerify(function () { news = findByName(frame, "newsListPage"); return news !== null }, 5000);
            const list = findByName(news, "recommendList");
            tryVerify(function () { return list.listModel.isIdle }, 10000, "list loaded");
            const detail = findByName(news, "newsDetail");
            tryVerify(function () { return detail.detailModel.hasInfo }, 10000, "first item shown");
            const title = findByName(news, "newsTitle");
            verify(title.text !== "");
            verify(/^\d{4}-\d\d-\d\d   \d+阅读   \d+赞$/.test(findByName(news, "newsDetailLine").text));
            compare(list.listModel.chosenRow, 0);

            // The announcements load when first shown and their first item takes the pane.
            const firstTitle = title.text;
            // A navigator takes no input while its push runs.
            tryCompare(frame.navigator(0), "busy", false);
            mouseClick(findByName(news, "newsTab1"));
            let notices = null;
            tryVerify(function () { notices = findByName(news, "noticeList"); return notices !== null }, 5000);
            tryVerify(function () { return notices.listModel.isIdle && notices.listModel.chosenRow === 0 }, 10000);
            tryVerify(function () { return title.text !== firstTitle }, 10000, "announcement shown");
            mouseClick(findByName(news, "newsTab0"));
            tryCompare(title, "text", firstTitle, 10000);
            frame.navigator(0).pop(null, StackView.Immediate);
        }
    }
}
