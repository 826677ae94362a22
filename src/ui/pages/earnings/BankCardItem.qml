import QtQuick
import Kestrelmed

// One card of the management list: icon, bank, type and holder, the masked number, "解绑".
Rectangle {
    id: root
    required property bankCardInfo card
    signal tapped()
    signal unbindRequested()

    height: 96
    radius: 8
    color: tap.pressed ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor
    border.color: ThemeModel.fieldLineColor
    border.width: 2

    Image {
        id: icon
        anchors { left: parent.left; leftMargin: 16; top: parent.top; topMargin: 16 }
        width: 36; height: 36
        sourceSize.width: 72; sourceSize.height: 72
        source: "qrc:/" + root.card.typeIcon
    }
    Column {
        anchors { left: icon.right; leftMargin: 12; right: unbind.left; rightMargin: 12
                  top: parent.top; topMargin: 14 }
        spacing: 4
        Text {
            width: parent.width
            text: root.card.bankName
            color: ThemeModel.strongTextColor
            font.pixelSize: 15
            font.bold: true
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: root.card.typeLine
            color: ThemeModel.secondaryTextColor
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        Text {
            objectName: "maskedCardNo"
            text: root.card.maskedNo
            color: ThemeModel.strongTextColor
            font.pixelSize: 16
            font.letterSpacing: 1
        }
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: root.tapped()
    }
    Text {
        id: unbind
        objectName: "unbindButton"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        text: "解绑"
        color: ThemeModel.themeColor
        font.pixelSize: 14
        padding: 6
        MouseArea { anchors.fill: parent; onClicked: root.unbindRequested() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
