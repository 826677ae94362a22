pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "累计提现": every case with money paid out; a tap shows its payouts.
Rectangle {
    id: root
    objectName: "cashOutLogPage"
    property alias logModel: log
    signal done(var result)

    color: ThemeModel.fieldLineColor

    CashOutLogModel { id: log }

    RightPanel {
        id: detailPanel
        title: "提现记录"
        widthFactor: 2.2
        component: Component { CashOutLogDetailPage {} }
    }

    StateView {
        anchors.fill: parent
        model: log
        emptyMessage: "暂无已提现账单"
        emptyActionText: "刷新"
        onModelReady: log.initData()
        onRetry: log.initData()
        ListView {
            id: list
            objectName: "cashOutLogList"
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            topMargin: 12
            bottomMargin: 12
            model: log.list
            clip: true
            spacing: 12
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            RefreshAttachment {
                view: list
                listModel: log
            }
            delegate: Rectangle {
                id: entry
                required property cashPending item
                width: list.width
                height: 104
                radius: 8
                color: entryTap.pressed ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor
                Column {
                    anchors { left: parent.left; leftMargin: 16; right: arrow.left; rightMargin: 12
                              verticalCenter: parent.verticalCenter }
                    spacing: 8
                    Text {
                        text: "债务人：" + entry.item.debtorName
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                    Text {
                        text: "案件编号：" + entry.item.caseNo
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 13
                    }
                    Text {
                        text: "累计提现：" + entry.item.totalWithdrawalPlain + "元"
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 13
                    }
                }
                Image {
                    id: arrow
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    width: 16; height: 16
                    sourceSize.width: 32; sourceSize.height: 32
                    source: "qrc:/assets/images/icon_arrow_right.svg"
                }
                MouseArea {
                    id: entryTap
                    anchors.fill: parent
                    onClicked: detailPanel.open({ caseNo: entry.item.caseNo })
                }
            }
        }
    }
}
