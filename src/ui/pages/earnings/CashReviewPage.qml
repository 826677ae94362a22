pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "审核中": the applications under review, 20 to a page, each with "取消提现".
Rectangle {
    id: root
    objectName: "cashReviewPage"
    property alias reviewModel: review
    signal done(var result)

    color: ThemeModel.fieldLineColor

    CashReviewModel { id: review }

    StateView {
        anchors.fill: parent
        model: review
        emptyMessage: "暂无审核中的账单"
        emptyActionText: "刷新"
        onModelReady: review.initData()
        onRetry: review.initData()
        RefreshListView {
            id: list
            objectName: "cashReviewList"
            anchors.fill: parent
            anchors.margins: 12
            pageModel: review
            spacing: 12
            delegate: Rectangle {
                id: entry
                required property withdrawalBillInfo item
                width: list.width
                height: 128
                radius: 8
                color: ThemeModel.surfaceColor
                Column {
                    x: 16; y: 14
                    width: parent.width - 32
                    spacing: 8
                    Text {
                        text: "提现金额：" + entry.item.applyAmountText + "元"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                    Text {
                        text: "申请时间：" + entry.item.applyTime
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 13
                    }
                }
                HDivider {
                    y: 76
                    margin: 16
                }
                MyButton {
                    objectName: "cancelCashOut"
                    anchors { right: parent.right; rightMargin: 16; bottom: parent.bottom; bottomMargin: 12 }
                    width: 92; height: 30
                    radius: 15
                    outlined: true
                    fontSize: 13
                    text: "取消提现"
                    onClicked: review.cancel(entry.item.id)
                }
            }
        }
    }
}
