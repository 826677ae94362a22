pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "提现记录": the payouts of one case.
Rectangle {
    id: root
    objectName: "cashOutLogDetailPage"
    property string caseNo: ""
    property alias detailModel: detail
    signal done(var result)

    color: ThemeModel.fieldLineColor

    CashOutLogDetailModel {
        id: detail
        caseNo: root.caseNo
    }

    StateView {
        anchors.fill: parent
        model: detail
        emptyMessage: "暂无收益账单"
        emptyActionText: "刷新"
        onModelReady: detail.initData()
        onRetry: detail.initData()
        ListView {
            id: list
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            topMargin: 12
            bottomMargin: 12
            model: detail.list
            clip: true
            spacing: 12
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            RefreshAttachment {
                view: list
                listModel: detail
            }
            delegate: Rectangle {
                id: entry
                required property cashLogDetail item
                width: list.width
                height: 80
                radius: 8
                color: ThemeModel.surfaceColor
                Column {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    Text {
                        text: "提现金额：" + entry.item.amountText + "元"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                    Text {
                        text: "申请时间：" + entry.item.applyTime
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 13
                    }
                }
                Rectangle {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    width: tag.implicitWidth + 16
                    height: 24
                    radius: 4
                    color: "#FFECEC"
                    Text {
                        id: tag
                        anchors.centerIn: parent
                        text: "提现成功"
                        color: ThemeModel.themeColor
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
