pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "银行卡管理": the add row over the user's personal cards.
Rectangle {
    id: root
    objectName: "bankCardPage"
    property alias cardModel: cards
    color: ThemeModel.surfaceColor
    radius: 8
    clip: true

    // The personal centre's pull.
    function refresh() { cards.refresh() }
    // Loaded when first shown, not with the personal centre.
    property bool started: false
    function start() {
        if (started || !visible) return;
        started = true;
        cards.initData();
    }
    onVisibleChanged: start()
    Component.onCompleted: start()

    BankCardModel { id: cards }

    RightPanel {
        id: detailPanel
        objectName: "bankCardDetailPanel"
        title: "银行卡管理"
        component: Component { BankCardDetailPage {} }
        onClosed: result => { if (result === true) cards.refresh() }
    }
    RightPanel {
        id: addPanel
        objectName: "bankCardAddPanel"
        title: "添加银行卡"
        component: Component { BankCardAddPage {} }
        onClosed: result => { if (result === true) cards.refresh() }
    }

    Rectangle {
        id: addRow
        objectName: "addBankCardRow"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        height: 52
        radius: 8
        color: addTap.pressed ? ThemeModel.hoverLightColor : ThemeModel.backgroundColor
        Row {
            anchors.centerIn: parent
            spacing: 8
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 24; height: 24
                sourceSize.width: 48; sourceSize.height: 48
                source: "qrc:/assets/images/icon_add_btn.svg"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "添加银行卡"
                color: ThemeModel.strongTextColor
                font.pixelSize: 15
            }
        }
        MouseArea {
            id: addTap
            anchors.fill: parent
            onClicked: addPanel.open()
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: addRow.bottom; bottom: parent.bottom
                  margins: 16 }
        model: cards
        emptyActionText: "刷新"
        onRetry: cards.initData()
        ListView {
            id: list
            objectName: "bankCardList"
            anchors.fill: parent
            model: cards.list
            clip: true
            spacing: 12
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            RefreshAttachment {
                view: list
                listModel: cards
            }
            delegate: BankCardItem {
                required property bankCardInfo item
                width: list.width
                card: item
                onTapped: detailPanel.open({ card: item })
                onUnbindRequested: cards.deleteCard(item.id)
            }
        }
    }
}
