import QtQuick
import Kestrelmed

// The small outlined red link shared by LinkText and DetailTextButton.
Rectangle {
    id: root
    property string text: ""
    signal tapped()
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: 4
    color: area.pressed ? ThemeModel.themeTintColor : ThemeModel.surfaceColor
    border.width: 0.5
    border.color: ThemeModel.themeColor
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: ThemeModel.themeColor
        font.pixelSize: 13
    }
    MouseArea {
        id: area
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
