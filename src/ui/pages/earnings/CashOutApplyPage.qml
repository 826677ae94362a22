pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "提现申请": the cases with withdrawable bills, "全选", the total and "提现".
Rectangle {
    id: root
    objectName: "cashOutApplyPage"
    property alias cashModel: cash
    signal done(var result)

    color: ThemeModel.fieldLineColor

    CashOutModel { id: cash }

    RightPanel {
        id: cardPanel
        objectName: "cashOutCardPanel"
        title: "提现申请"
        widthFactor: 2.2
        component: Component { CashOutCardPage {} }
        onClosed: result => { if (result === true) cash.applied() }
    }

    function withdraw() {
        if (cash.checkedCount === 0) return;
        cardPanel.open({ billIds: cash.billIds(), totalText: cash.totalText });
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
        model: cash
        emptyMessage: "暂无可提现账单"
        emptyActionText: "刷新"
        onModelReady: cash.initData()
        onRetry: cash.initData()
        ListView {
            id: list
            objectName: "cashOutList"
            anchors.fill: parent
            anchors.margins: 12
            model: cash.list
            clip: true
            spacing: 12
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            RefreshAttachment {
                view: list
                listModel: cash
            }
            delegate: CashOutItem {
                required property cashPending item
                required property int index
                width: list.width
                cashCase: item
                onToggled: cash.toggle(index)
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "cashOutBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 64
        color: ThemeModel.surfaceColor
        visible: cash.isIdle
        HDivider {}
        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 8
            Image {
                objectName: "allCheck"
                anchors.verticalCenter: parent.verticalCenter
                width: 22; height: 22
                sourceSize.width: 44; sourceSize.height: 44
                source: cash.allChecked ? "qrc:/assets/images/icon_checked.svg"
                                        : "qrc:/assets/images/icon_check_round.svg"
                MouseArea { anchors.fill: parent; onClicked: cash.changedBillAllCheck(!cash.allChecked) }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "全选"
                color: ThemeModel.strongTextColor
                font.pixelSize: 14
                MouseArea { anchors.fill: parent; onClicked: cash.changedBillAllCheck(!cash.allChecked) }
            }
        }
        Row {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 12
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "合计："
                color: ThemeModel.strongTextColor
                font.pixelSize: 14
            }
            Text {
                objectName: "cashOutTotal"
                anchors.verticalCenter: parent.verticalCenter
                text: cash.totalText
                color: ThemeModel.themeColor
                font.pixelSize: 18
                font.bold: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "元"
                color: ThemeModel.strongTextColor
                font.pixelSize: 14
            }
            Rectangle {
                objectName: "withdrawButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 96; height: 38
                radius: 19
                color: cash.checkedCount > 0 ? ThemeModel.themeColor : ThemeModel.hairlineColor
                Text {
                    anchors.centerIn: parent
                    text: "提现"
                    color: "#FFFFFF"
                    font.pixelSize: 15
                }
                MouseArea { anchors.fill: parent; onClicked: root.withdraw() }
            }
        }
    }
}
