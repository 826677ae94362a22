// The case tab of the demo mediator in organisation 10001, for kestrelmed-render (see
// case-*.qml beside it). The window is the render tool's; panels open as in the app.
import QtQuick
import QtQuick.Controls
import Kestrelmed

Rectangle {
    id: root
    property int tab: 0
    // "filter" or "transfer": opens that panel once the list is in.
    property string panel: ""
    // The name over the window, as while the case tab is selected in the app.
    property bool watermark: false
    // Opens the detail of this case (from the in-mediation list) on the given view.
    property string detailCaseNo: ""
    property int detailMenu: 0
    // Opens the mediation record editor over the detail.
    property bool detailRecord: false
    color: ThemeModel.backgroundColor

    AppNavigator {
        id: navigator
        anchors.fill: parent
    }
    RightWindowHost {
        id: host
        Component.onCompleted: DialogHelper.host = host
    }
    WatermarkWidget { z: 90 }
    LoadingOverlay { parent: Overlay.overlay; z: 1000 }
    ToastHost { parent: Overlay.overlay; z: 1001 }

    Connections {
        target: CompanySelectModel
        function onLoadFinished() {
            CompanySelectModel.selectById("10001");
            const page = navigator.push(Qt.resolvedUrl("qrc:/Kestrelmed/ui/pages/case/CasePage.qml"), {},
                                        StackView.Immediate);
            page.selectTab(root.tab);
            if (root.panel === "repayment" || root.panel === "note") page.handleType = CaseStatus.Repayment;
            if (root.panel === "note") repaymentOpener.start();
            if (root.watermark) WatermarkOverlay.add();
            if (root.panel !== "") opener.start();
        }
    }
    Component.onCompleted: CompanySelectModel.loadData()

    function find(item, name) {
        if (!item) return null;
        if (item.objectName === name) return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = root.find(item.children[i], name);
            if (found) return found;
        }
        return null;
    }
    Timer {
        id: repaymentOpener
        interval: 1800
        onTriggered: {
            const list = root.find(navigator.currentItem, "repaymentListPage");
            list.openNote(list.listModel.list.get(0));
        }
    }
    Timer {
        id: detailMenu
        interval: 1200
        onTriggered: {
            navigator.currentItem.selectedMenu = root.detailMenu;
            if (root.detailRecord) navigator.currentItem.editRecord();
        }
    }
    Timer {
        id: opener
        interval: 1500
        onTriggered: {
            const page = navigator.currentItem;
            const list = page.findList(root.tab);
            if (!list && root.panel !== "review") return;
            if (root.panel === "filter") {
                list.openFilter();
            } else if (root.panel === "transfer") {
                list.listModel.setAllSelectState(true);
                list.openTransfer();
            } else if (root.panel === "select") {
                list.listModel.setAllSelectState(true);
            } else if (root.panel === "update") {
                list.openUpdate(list.listModel.list.get(1));
            } else if (root.panel === "review") {
                const reviewPage = root.find(page, "caseReviewList");
                const item = reviewPage.listModel.list.get(0);
                reviewPage.openReview(item.id);
            } else if (root.panel === "repayment" || root.panel === "note") {
                // handled by the repayment timer
            } else if (root.panel === "detail") {
                const rows = list.listModel.list;
                for (let i = 0; i < rows.count; ++i) {
                    const info = rows.get(i);
                    if (info.caseNo !== root.detailCaseNo) continue;
                    page.openDetail(info, root.tab === 2 ? CaseStatus.Completed : CaseStatus.Doing);
                    detailMenu.start();
                    return;
                }
            }
        }
    }
}
