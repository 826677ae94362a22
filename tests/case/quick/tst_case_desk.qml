import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// The case tab in a window against the local platform.
Item {
    id: root
    width: 1400
    height: 860

    CasePage {
        id: casePage
        anchors.fill: parent
    }
    RightWindowHost {
        id: host
        Component.onCompleted: DialogHelper.host = host
    }
    LoadingOverlay { id: overlay; parent: root.Overlay.overlay; z: 1000 }

    SignalSpy { id: loads; signalName: "loadingChanged" }

    TestCase {
        name: "CaseDesk"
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
        // A dialog still closing (its dimmer included) would take the next test's clicks.
        property int overlayChildren: 0
        function initTestCase() { overlayChildren = root.Overlay.overlay.children.length }
        function init() {
            tryVerify(function () { return root.Overlay.overlay.children.length === overlayChildren },
                      5000, "dialogs gone");
            // The note of the last action ("接单成功") takes clicks while it shows.
            tryVerify(function () { return !overlay.visible }, 5000, "overlay gone");
        }
        function list(index) {
            return casePage.findList(index);
        }
        function rowOf(page, index) {
            const table = findByName(page, "caseTable");
            return table ? findByName(table.contentItem, "caseRow" + index) : null;
        }

        // Confirmation, "接单成功", then "调解中" shows the case first.
        function test_receive() {
            tryVerify(function () { return list(0) && list(0).listModel.isIdle && !list(0).listModel.loading }, 10000);
            const pending = list(0);
            const total = pending.listModel.totalCount;
            tryVerify(function () { return rowOf(pending, 0) !== null }, 5000);
            const row = rowOf(pending, 0);
            const caseNo = row.item.caseNo;
            const debtor = row.item.debtorName;
            verify(caseNo !== "");

            const receive = findByName(row, "receiveAction");
            mouseClick(receive);

            let confirm = null;
            tryVerify(function () { confirm = findByName(root.Overlay.overlay, "alertConfirm"); return confirm !== null }, 3000);
            compare(findByName(root.Overlay.overlay, "alertTitle").text, "调解接单");
            compare(findByName(root.Overlay.overlay, "alertContent").text, "确认是否接单？");
            const cancel = findByName(root.Overlay.overlay, "alertCancel");
            tryVerify(function () { return confirm.x >= cancel.x + cancel.width }, 1000, "buttons laid out");
            mouseClick(confirm);

            tryCompare(overlay, "text", "接单成功", 10000);
            tryCompare(casePage, "currentTab", 1, 5000);
            tryVerify(function () { return list(1) && list(1).listModel.isIdle }, 10000);
            tryVerify(function () { const r = rowOf(list(1), 0); return r && r.item.caseNo === caseNo }, 10000);
            compare(rowOf(list(1), 0).item.debtorName, debtor);
            tryCompare(pending.listModel, "totalCount", total - 1, 10000);
        }

        // The header box follows the rows: a page appended unchosen unticks it, and ticking
        // it again chooses the new rows too.
        function test_select_all_across_pages() {
            casePage.selectTab(1);
            const doing = list(1);
            tryVerify(function () { return doing.listModel.isIdle && !doing.listModel.loading && rowOf(doing, 0) !== null }, 10000);
            verify(doing.listModel.totalCount > doing.listModel.list.rowCount());
            const box = findByName(doing, "selectAllBox");
            verify(box !== null);
            mouseClick(box);
            tryCompare(box, "selected", true, 3000);
            const firstPage = doing.listModel.selectedCount;
            verify(firstPage > 0);
            doing.listModel.loadMore();
            tryVerify(function () { return !doing.listModel.loading && doing.listModel.list.rowCount() > firstPage }, 10000);
            compare(box.selected, false);
            compare(doing.listModel.selectedCount, firstPage);
            mouseClick(box);
            tryCompare(box, "selected", true, 3000);
            verify(doing.listModel.selectedCount > firstPage);
            mouseClick(box);
            tryCompare(box, "selected", false, 3000);
            compare(doing.listModel.selectedCount, 0);
        }

        // The review tab asks again each time it is shown, keeping its cards meanwhile.
        function test_review_tab_reloads_when_shown() {
            casePage.selectTab(4);
            const reviews = findByName(casePage, "caseReviewList");
            tryVerify(function () { return !reviews.listModel.loading && reviews.listModel.isIdle }, 10000);
            casePage.selectTab(0);
            loads.target = reviews.listModel;
            loads.clear();
            casePage.selectTab(4);
            verify(loads.count > 0, "asked again");
            verify(!reviews.listModel.isBusy, "without the busy page");
            tryVerify(function () { return !reviews.listModel.loading }, 10000);
        }

        // Cancelling the confirmation changes nothing.
        function test_cancel_receive() {
            casePage.selectTab(0);
            const pending = list(0);
            tryVerify(function () { return pending.listModel.isIdle && !pending.listModel.loading && rowOf(pending, 0) !== null }, 10000);
            const total = pending.listModel.totalCount;
            mouseClick(findByName(rowOf(pending, 0), "receiveAction"));
            let cancel = null;
            tryVerify(function () { cancel = findByName(root.Overlay.overlay, "alertCancel"); return cancel !== null && cancel.width > 0 }, 3000);
            const confirm = findByName(root.Overlay.overlay, "alertConfirm");
            tryVerify(function () { return confirm.x >= cancel.x + cancel.width }, 1000, "buttons laid out");
            mouseClick(cancel);
            verify(!pending.listModel.actionRunning);
            tryVerify(function () { return findByName(root.Overlay.overlay, "alertCancel") === null }, 3000);
            compare(casePage.currentTab, 0);
            compare(pending.listModel.totalCount, total);
        }

        // The search box shows on the review tab only, and leaving it empties the text.
        function test_review_tab_search() {
            casePage.selectTab(4);
            const search = findByName(casePage, "caseSearch");
            verify(search !== null && search.visible);
            const field = findByName(search, "caseSearchField");
            const reviews = findByName(casePage, "caseReviewList");
            tryVerify(function () { return !reviews.listModel.loading }, 10000);
            // Submitting the same text again asks again.
            field.forceActiveFocus();
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_Return);
            compare(casePage.searchText, "a");
            tryVerify(function () { return !reviews.listModel.loading }, 10000);
            loads.target = reviews.listModel;
            loads.clear();
            keyClick(Qt.Key_Return);
            verify(loads.count > 0, "searched again");
            tryVerify(function () { return !reviews.listModel.loading }, 10000);
            // Typed but not submitted: gone with the tab.
            keyClick(Qt.Key_B);
            compare(field.text, "ab");
            casePage.selectTab(2);
            compare(casePage.searchText, "");
            compare(field.text, "");
            compare(findByName(casePage, "caseSearch"), null);
        }
    }
}
