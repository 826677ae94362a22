pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The cases of one status as a table: the total and the filter on top, the rows in a white
// card, the batch actions floating at the bottom while cases are chosen.
Rectangle {
    id: root
    objectName: "caseList" + root.status
    required property int status
    // The list loads the first time it is shown (its model's active).
    property bool shown: true
    property alias listModel: listModel
    readonly property real checkWidth: listModel.selectable ? 48 : 16
    signal goNextPage(int status)
    signal detailRequested(externalMediationInfo info)

    color: ThemeModel.fieldLineColor

    ExternalMediationListModel {
        id: listModel
        status: root.status
        active: root.shown && root.visible
        onReceived: root.goNextPage(root.status)
    }

    // Columns share the width by their relative widths, but none narrower than its title:
    // at 1280 px every title fits, and only below that do they elide.
    FontMetrics { id: titleMetrics; font.pixelSize: 13 }
    function titleWidth(title) {
        return Math.ceil(titleMetrics.advanceWidth(title)) + 10;
    }
    function fitColumns(total) {
        const cols = listModel.columns;
        const n = cols.length;
        const mins = [];
        const fixed = [];
        for (let i = 0; i < n; ++i) {
            mins.push(root.titleWidth(cols[i].title));
            fixed.push(false);
        }
        for (let round = 0; round <= n; ++round) {
            let free = total;
            let flex = 0;
            for (let i = 0; i < n; ++i) {
                if (fixed[i]) free -= mins[i];
                else flex += cols[i].flex;
            }
            if (free <= 0 || flex <= 0) break;
            const widths = [];
            let grew = false;
            for (let i = 0; i < n; ++i) {
                widths.push(fixed[i] ? mins[i] : free * cols[i].flex / flex);
                if (!fixed[i] && widths[i] < mins[i]) {
                    fixed[i] = true;
                    grew = true;
                }
            }
            if (!grew) return widths;
        }
        // Too narrow for every title: plain shares, titles elided.
        let sum = 0;
        for (let i = 0; i < n; ++i) sum += cols[i].flex;
        const shares = [];
        for (let i = 0; i < n; ++i) shares.push(total * cols[i].flex / Math.max(1, sum));
        return shares;
    }
    readonly property var columnWidths: root.fitColumns(card.width - root.checkWidth)

    // The case whose receipt is being confirmed.
    property externalMediationInfo receiving
    ConfirmAction {
        id: receiveOne
        title: "调解接单"
        content: "确认是否接单？"
        confirm: "确认"
        cancel: "取消"
        onConfirmed: listModel.caseReceiving(root.receiving)
    }
    ConfirmAction {
        id: receiveChosen
        title: "调解接单"
        content: "确认是否接单？"
        confirm: "确认"
        cancel: "取消"
        onConfirmed: listModel.caseBatchReceiving()
    }
    ConfirmAction {
        id: giveUpChosen
        title: "批量退单"
        content: "退单后案件将退回，且无法撤销，确认是否退单？"
        confirm: "确认"
        cancel: "取消"
        onConfirmed: listModel.giveUpCase()
    }
    function confirmReceive(info) {
        root.receiving = info;
        receiveOne.ask();
    }
    function confirmGiveUp() {
        if (listModel.checkGiveUp()) giveUpChosen.ask();
    }

    RightPanel {
        id: transferPanel
        title: "案件转派"
        component: Component { DistributeCasePage {} }
        onClosed: result => { if (result === true) listModel.reload() }
    }
    function openTransfer() {
        const cases = listModel.transferSelection();
        if (cases.length > 0) transferPanel.open({ cases: cases });
    }
    RightPanel {
        id: filterPanel
        title: "案件筛选"
        component: Component { CaseFilterWidget {} }
        onClosed: result => {
            if (result)
                listModel.applyFilter(result.debtorName, result.assetPkgName, result.mediatorName,
                                      result.areaAddress);
        }
    }
    readonly property bool filterApplied: {
        const c = listModel.condition;
        return [c.debtorName, c.assetPkgName, c.mediatorName, c.areaAddress]
            .some(v => v !== undefined && v !== null && v !== "");
    }
    function openFilter() {
        const c = listModel.condition;
        filterPanel.open({ status: root.status, debtorName: c.debtorName, assetPkgName: c.assetPkgName,
                           mediatorName: c.mediatorName, areaAddress: c.areaAddress });
    }
    RightPanel {
        id: updatePanel
        title: "案件更新"
        widthFactor: 2.2
        component: Component { ExternalMediateUpdatePage {} }
    }
    function openUpdate(info) {
        updatePanel.open({ info: info });
    }

    Item {
        id: topLine
        anchors { left: parent.left; right: parent.right; top: parent.top
                  leftMargin: 20; rightMargin: 20 }
        height: 40
        Text {
            objectName: "totalText"
            anchors.verticalCenter: parent.verticalCenter
            text: "全部(" + listModel.totalCount + ")"
            color: ThemeModel.themeColor
            font.pixelSize: 12
        }
        Row {
            objectName: "filterButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16
                sourceSize.width: 32
                sourceSize.height: 32
                source: "qrc:/assets/images/icon_filter.svg"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "筛选"
                color: ThemeModel.themeColor
                font.pixelSize: 13
            }
            // A filter in force is marked, so an unexpectedly short list explains itself.
            Rectangle {
                objectName: "filterApplied"
                anchors.top: parent.top
                width: 6; height: 6; radius: 3
                color: ThemeModel.themeColor
                visible: root.filterApplied
            }
            TapHandler { onTapped: root.openFilter() }
        }
    }

    Rectangle {
        id: card
        anchors { left: parent.left; right: parent.right; top: topLine.bottom; bottom: parent.bottom
                  leftMargin: 20; rightMargin: 20; bottomMargin: 20 }
        radius: 5
        color: ThemeModel.surfaceColor
        clip: true

        CaseTableHeader {
            id: tableHeader
            width: parent.width
            listModel: root.listModel
            checkWidth: root.checkWidth
            columnWidths: root.columnWidths
        }

        StateView {
            anchors { left: parent.left; right: parent.right; top: tableHeader.bottom; bottom: parent.bottom }
            model: listModel
            emptyActionText: "刷新"
            onRetry: listModel.initData()
            RefreshListView {
                objectName: "caseTable"
                anchors.fill: parent
                pageModel: listModel
                bottomMargin: 64
                delegate: CaseTableRow {
                    width: ListView.view ? ListView.view.width : 0
                    listModel: root.listModel
                    checkWidth: root.checkWidth
                    columnWidths: root.columnWidths
                    onReceiveRequested: info => root.confirmReceive(info)
                    onDetailRequested: info => root.detailRequested(info)
                    onUpdateRequested: info => root.openUpdate(info)
                }
            }
        }
    }

    Row {
        objectName: "bottomButtons"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 36
        spacing: 16
        visible: listModel.hasSelectedCase
        MyButton {
            objectName: "batchReceiveButton"
            visible: listModel.canBatchReceive
            width: 160; height: 40
            text: "批量接单"
            onClicked: receiveChosen.ask()
        }
        MyButton {
            objectName: "batchGiveUpButton"
            visible: listModel.canGiveUp
            width: 160; height: 40
            text: "批量退单"
            onClicked: root.confirmGiveUp()
        }
        MyButton {
            objectName: "batchTransferButton"
            visible: listModel.canGiveUp && listModel.canTransfer
            width: 160; height: 40
            text: "批量转派"
            onClicked: root.openTransfer()
        }
    }
}
