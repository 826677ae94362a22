import QtQuick
import Kestrelmed

// One case of the application list; a tap anywhere ticks or unticks it. A case without
// bills cannot be ticked.
Rectangle {
    id: root
    required property cashPending cashCase
    property bool showCheckbox: true
    signal toggled()

    height: 132
    radius: 8
    color: tap.pressed && root.cashCase.hasBills ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor
    opacity: root.cashCase.hasBills ? 1 : 0.55

    Image {
        id: box
        objectName: "caseCheck"
        visible: root.showCheckbox
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: 22; height: 22
        sourceSize.width: 44; sourceSize.height: 44
        source: root.cashCase.checked ? "qrc:/assets/images/icon_checked.svg"
                                      : "qrc:/assets/images/icon_check_round.svg"
    }
    Column {
        anchors { left: root.showCheckbox ? box.right : parent.left; leftMargin: 16
                  right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 8
        Repeater {
            model: [
                ["案件编号：", root.cashCase.caseNo, false],
                ["债务人：", root.cashCase.debtorName, false],
                ["累计提现：", root.cashCase.totalWithdrawalText + "元", false],
                ["可提现：", root.cashCase.canWithdrawalText + "元", true]
            ]
            delegate: Row {
                required property var modelData
                spacing: 4
                Text {
                    text: parent.modelData[0]
                    color: ThemeModel.secondaryTextColor
                    font.pixelSize: 14
                }
                Text {
                    text: parent.modelData[1]
                    color: parent.modelData[2] ? ThemeModel.themeColor : ThemeModel.strongTextColor
                    font.pixelSize: 14
                }
            }
        }
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: root.cashCase.hasBills
        onClicked: root.toggled()
    }
}
