import QtQuick
import Kestrelmed

// The second "提现申请" panel: the card, the amount and "确认提交". Closes with true once the
// application is made.
Rectangle {
    id: root
    objectName: "cashOutCardPage"
    property var billIds: []
    property string totalText: "0.00"
    property alias cardModel: cards
    signal done(var result)

    color: ThemeModel.fieldLineColor

    CashOutCardModel {
        id: cards
        billIds: root.billIds
        totalText: root.totalText
        onApplied: root.done(true)
    }
    Component.onCompleted: cards.initData()

    RightPanel {
        id: addPanel
        title: "添加银行卡"
        component: Component { BankCardAddPage {} }
        onClosed: result => { if (result === true) cards.initData(true) }
    }
    SelectBankDialog {
        id: chooser
        onCardChosen: card => cards.setCurrBankCard(card)
        onAddRequested: addPanel.open()
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: submit.top }
        model: cards
        onRetry: cards.initData()
        Column {
            x: 16; y: 16
            width: parent.width - 32
            spacing: 12
            Rectangle {
                objectName: "cardRow"
                width: parent.width
                height: 76
                radius: 8
                color: rowTap.pressed ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor
                Text {
                    visible: !cards.hasCard
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    text: "请先添加银行卡"
                    color: ThemeModel.strongTextColor
                    font.pixelSize: 15
                }
                Image {
                    id: icon
                    visible: cards.hasCard
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    width: 36; height: 36
                    sourceSize.width: 72; sourceSize.height: 72
                    source: cards.hasCard ? "qrc:/" + cards.currentCard.typeIcon : ""
                }
                Column {
                    visible: cards.hasCard
                    anchors { left: icon.right; leftMargin: 12; right: arrow.left; rightMargin: 12
                              verticalCenter: parent.verticalCenter }
                    spacing: 4
                    Text {
                        objectName: "currentCardTitle"
                        width: parent.width
                        text: cards.currentCard.itemTitle
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: cards.currentCard.typeLine
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 12
                        elide: Text.ElideRight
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
                    id: rowTap
                    anchors.fill: parent
                    onClicked: cards.hasCard ? chooser.show() : addPanel.open()
                }
            }
            Rectangle {
                width: parent.width
                height: 56
                radius: 8
                color: ThemeModel.surfaceColor
                Row {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 4
                    Text {
                        anchors.baseline: amount.baseline
                        text: "提现金额："
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                    Text {
                        id: amount
                        objectName: "applyAmount"
                        text: root.totalText
                        color: ThemeModel.themeColor
                        font.pixelSize: 20
                        font.bold: true
                    }
                    Text {
                        anchors.baseline: amount.baseline
                        text: "元"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                }
            }
        }
    }
    AppBottomButton {
        id: submit
        objectName: "applySubmit"
        anchors.bottom: parent.bottom
        text: "确认提交"
        visible: cards.isIdle
        loading: cards.actionRunning
        onClicked: cards.applyCash()
    }
}
