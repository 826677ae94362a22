pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// The personal centre ("我的"): the user card, the bills card and the menu with the body of
// the chosen entry. The figures reload on entering the tab, on a pull and on "amountChanged".
Page {
    id: root
    objectName: "minePage"
    property TabModel tabModel: null
    property alias mineModel: mine
    // Bodies and panels of the earnings and settings entries, filled as they are built.
    property Component cashOutComponent: Component { CashOutApplyPage {} }
    property Component cashReviewComponent: Component { CashReviewPage {} }
    property Component cashLogComponent: Component { CashOutLogPage {} }

    background: Rectangle { color: ThemeModel.fieldLineColor }

    MineModel { id: mine }

    Component.onCompleted: {
        CompanySelectModel.loadData();
        mine.initData();
    }
    Connections {
        target: root.tabModel
        function onPageChanged(index) {
            if (index === 4) mine.initData();
        }
    }

    function openPreview(args) {
        previewPanel.openRoute("bigImagePreview", args);
    }

    RightPanel {
        id: previewPanel
        widthFactor: 1
    }
    RightPanel {
        id: personPanel
        title: "个人信息"
        widthFactor: 2.2
        component: Component { PersonInfoPage {} }
    }
    RightPanel {
        id: certificationPanel
        objectName: "certificationPanel"
        title: "资质认证"
        widthFactor: 2.2
        component: Component { CertificationPage {} }
        // What the user did there shows in the menu's status (the user is refreshed).
        onClosed: mine.initData()
    }
    RightPanel {
        id: cashOutPanel
        title: "提现申请"
        widthFactor: 2.2
        component: root.cashOutComponent
    }
    RightPanel {
        id: cashReviewPanel
        title: "审核中"
        widthFactor: 2.2
        component: root.cashReviewComponent
    }
    RightPanel {
        id: cashLogPanel
        title: "累计提现"
        widthFactor: 2.2
        component: root.cashLogComponent
    }

    Rectangle {
        id: topBar
        width: parent.width
        height: 70
        color: ThemeModel.surfaceColor
        AppBarTitle {
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            title: "我的"
        }
    }

    Flickable {
        id: scroll
        objectName: "mineScroll"
        visible: mine.hasUser
        anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: content.implicitHeight + 40
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        RefreshAttachment {
            view: scroll
            pullModel: mine
            onPulled: menuCard.refreshBody()
        }

        ColumnLayout {
            id: content
            x: 20
            y: 20
            width: scroll.width - 40
            spacing: 20

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 274
                spacing: 20
                MineUserCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    model: mine
                    onEditRequested: personPanel.open()
                    onPreviewRequested: args => root.openPreview(args)
                }
                MineBillsCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    model: mine
                    onCashOutRequested: cashOutPanel.open()
                    onInReviewRequested: cashReviewPanel.open()
                    onWithdrawnRequested: cashLogPanel.open()
                }
            }
            MineMenuCard {
                id: menuCard
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(560, scroll.height - 274 - 60)
                model: mine
                onCertificationRequested: certificationPanel.open()
                onPreviewRequested: args => root.openPreview(args)
            }
        }
    }
}
