import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// From a case row to its detail and back, in a window against the local platform.
Item {
    id: root
    width: 1400
    height: 860

    AppNavigator {
        id: navigator
        anchors.fill: parent
    }
    Component { id: casePageComponent; CasePage {} }
    RightWindowHost {
        id: host
        Component.onCompleted: DialogHelper.host = host
    }
    LoadingOverlay { id: overlay; parent: root.Overlay.overlay; z: 1000 }

    TestCase {
        name: "CaseDetailFlow"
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
        function init() { navigator.clear(StackView.Immediate) }
        function rowOf(list, index) {
            const table = findByName(list, "caseTable");
            return table ? findByName(table.contentItem, "caseRow" + index) : null;
        }
        function clickAlert(name) {
            let button = null;
            tryVerify(function () { button = findByName(root.Overlay.overlay, name); return button !== null && button.width > 0 }, 3000);
            const other = findByName(root.Overlay.overlay, name === "alertConfirm" ? "alertCancel" : "alertConfirm");
            if (other) tryVerify(function () { return Math.abs(button.x - other.x) >= button.width }, 1000, "buttons laid out");
            mouseClick(button);
        }

        // "查看" opens the detail; its views switch; giving back asks first, then the detail
        // closes and the list it came from no longer holds the case.
        function test_detail_and_give_back() {
            const page = navigator.push(casePageComponent, {}, StackView.Immediate);
            page.selectTab(1);
            const list = page.findList(1);
            tryVerify(function () { return list.listModel.isIdle && !list.listModel.loading && rowOf(list, 0) !== null }, 10000);
            const row = rowOf(list, 0);
            const caseNo = row.item.caseNo;
            mouseClick(findByName(row, "detailAction"));
            tryVerify(function () { return navigator.depth === 2 }, 5000);
            const detail = navigator.currentItem;
            compare(detail.objectName, "externalMediationDetailPage");
            // The page slides in; taps land once it is in place.
            tryVerify(function () { return detail.pageModel.loaded && !navigator.busy }, 10000);
            verify(findByName(detail, "detailBottomBar") !== null);

            const menu2 = findByName(detail, "detailMenu2");
            verify(menu2 !== null, "menu entry");
            mouseClick(menu2);
            tryCompare(detail, "selectedMenu", 2, 3000);
            tryVerify(function () { return findByName(detail, "updateHistory") !== null }, 3000);
            mouseClick(findByName(detail, "detailMenu3"));
            verify(findByName(detail, "updateHistory") === null);

            mouseClick(findByName(detail, "giveUpButton"));
            compare(detail.pageModel.actionRunning, false, "nothing sent before the confirmation");
            clickAlert("alertConfirm");
            tryCompare(overlay, "text", "退单成功", 10000);
            tryVerify(function () { return navigator.depth === 1 }, 5000);
            tryVerify(function () {
                if (list.listModel.loading) return false;
                const first = rowOf(list, 0);
                return first !== null && first.item.caseNo !== caseNo;
            }, 10000);
        }

        // A case opened from "已完成" offers no actions.
        function test_completed_case_has_no_actions() {
            const page = navigator.push(casePageComponent, {}, StackView.Immediate);
            page.selectTab(2);
            const list = page.findList(2);
            tryVerify(function () { return list.listModel.isIdle && !list.listModel.loading && rowOf(list, 0) !== null }, 10000);
            mouseClick(findByName(rowOf(list, 0), "detailAction"));
            tryVerify(function () { return navigator.depth === 2 }, 5000);
            const detail = navigator.currentItem;
            tryVerify(function () { return detail.pageModel.loaded }, 10000);
            compare(detail.pageModel.actionsOffered, false);
            compare(findByName(detail, "detailBottomBar"), null);
        }
    }
}
