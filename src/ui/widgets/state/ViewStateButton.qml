import QtQuick
import QtQuick.Controls
import Kestrelmed

// The outlined button under a state view.
Button {
    id: root
    implicitWidth: Math.max(120, contentItem.implicitWidth + 40)
    implicitHeight: 36
    contentItem: Text {
        text: root.text
        color: ThemeModel.greyColor
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 4
        color: root.down ? ThemeModel.hoverColor : "transparent"
        border.color: ThemeModel.greyColor
        border.width: 1
    }
}
