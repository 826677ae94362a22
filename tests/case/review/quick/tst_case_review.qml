import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// The review list in a window with canned answers: the toolbar, a review opened in the
// right-hand panel and cancelled there.
Item {
    id: root
    width: 1200
    height: 800
    // Stands for the case page's search box.
    property string searchText: ""

    readonly property int routeList: 0
    readonly property int routeCounts: 1
    readonly property int routeDetail: 2
    readonly property int routeCancel: 3

    CaseReviewListPage {
        id: page
        anchors.fill: parent
        keyword: root.searchText
        onClearSearch: root.searchText = ""
    }
    RightWindowHost {
        id: host
        Component.onCompleted: DialogHelper.host = host
    }
    LoadingOverlay { id: overlay; parent: root.Overlay.overlay; z: 1000 }

    TestCase {
        name: "CaseReview"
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
        function entryText(index) {
            const entry = findByName(page, "reviewToolbarEntry" + index);
            return entry ? entry.children[0] : null;
        }
        function isRed(text) { return Qt.colorEqual(text.color, ThemeModel.themeColor) }

        function test_list_toolbar_detail_cancel() {
            // The cards and the counted statuses; the unknown code "9" is left out.
            let card = null;
            tryVerify(function () { card = findByName(page, "reviewCard0"); return card !== null }, 10000);
            compare(findByName(card, "reviewDebtor").text, "张三");
            compare(findByName(card, "reviewKind").text, "还款");
            verify(findByName(page, "reviewCard2") !== null);
            tryVerify(function () { return entryText(3) !== null }, 5000);
            compare(entryText(0).text, "全部(3)");
            compare(entryText(2).text, "审核通过(1)");
            compare(findByName(page, "reviewToolbarEntry4"), null);
            verify(isRed(entryText(0)) && !isRed(entryText(2)));
            compare(entryText(2).font.pixelSize, 11);

            // A submitted search reloads with its text; a status tapped empties the box.
            root.searchText = "张";
            tryVerify(function () { return reviewServer.lastBodyOf(routeList).searchExample.debtorName === "张" }, 5000);
            mouseClick(findByName(page, "reviewToolbarEntry2"));
            compare(root.searchText, "");
            tryVerify(function () { return !page.listModel.loading });
            const search = reviewServer.lastBodyOf(routeList).searchExample;
            compare(search.reviewStatus, "1");
            compare(search.debtorName, "");
            verify(isRed(entryText(2)) && !isRed(entryText(0)));

            // A card without its own id opens nothing.
            mouseClick(findByName(page, "reviewCard2"));
            compare(findByName(root.Overlay.overlay, "rightWindowTitle"), null);

            // The review in the panel: under review, with its content and files.
            const listed = reviewServer.countOf(routeList);
            mouseClick(findByName(page, "reviewCard0"));
            let detail = null;
            tryVerify(function () { detail = findByName(root.Overlay.overlay, "caseReviewDetail"); return detail !== null }, 5000);
            compare(findByName(root.Overlay.overlay, "rightWindowTitle").text, "审核详情");
            tryVerify(function () { return detail.reviewModel.isIdle && findByName(detail, "reviewHeaderText") !== null }, 5000);
            compare(findByName(detail, "reviewHeaderText").text, "审核中");
            verify(findByName(detail, "reviewWaitTime").text.startsWith("等待时间："));
            tryCompare(findByName(detail, "reviewHeaderImage"), "status", Image.Ready, 5000);
            compare(findByName(detail, "materialCell3").title, "还款账户：");
            compare(findByName(detail, "fileCaption").text, "附件上传（还款凭证）");
            compare(findByName(detail, "reviewReasonCard"), null);

            // Cancelled: the note, then the review again, now cancelled and without the button.
            reviewServer.answerText(routeDetail, JSON.stringify({ id: "r1", caseId: "c1", caseStage: "383",
                                                                  reviewStatus: "3", cancelTime: "2024-05-02 09:00:00" }));
            mouseClick(findByName(detail, "cancelReviewButton"));
            tryCompare(overlay, "text", "取消成功", 5000);
            compare(reviewServer.lastBodyOf(routeCancel).caseId, "c1");
            compare(reviewServer.lastBodyOf(routeCancel).caseStage, "383");
            tryCompare(findByName(detail, "reviewHeaderText"), "text", "已取消", 5000);
            compare(findByName(detail, "reviewTime").text, "取消时间：2024-05-02 09:00:00");
            compare(findByName(detail, "cancelReviewButton"), null);
            verify(!detail.reviewModel.isBusy);

            // Closing the panel reloads the list.
            tryCompare(overlay, "visible", false, 5000);
            mouseClick(findByName(root.Overlay.overlay, "rightWindowClose"));
            tryVerify(function () { return reviewServer.countOf(routeList) === listed + 1 }, 5000);
        }
    }
}
