import QtQuick
import Kestrelmed

// A list cell: optional icon, title, subtitle and arrow, with a hover and selected
// background 0xFFF7F7F7; tapping emits tapped.
Rectangle {
    id: root
    property url icon
    property string title: ""
    property string subtitle: ""
    property bool showArrow: true
    property bool selected: false
    signal tapped()

    width: parent ? parent.width : 0
    implicitHeight: subtitle === "" ? 52 : 64
    color: selected || area.containsMouse ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor

    Image {
        id: leading
        visible: String(root.icon) !== ""
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: visible ? 24 : 0; height: 24
        sourceSize.width: 48
        sourceSize.height: 48
        source: root.icon
    }
    Column {
        anchors { left: leading.right; leftMargin: leading.visible ? 12 : 0
                  right: arrow.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        x: 16
        Text {
            width: parent.width
            text: root.title
            color: ThemeModel.strongTextColor
            font.pixelSize: 15
            elide: Text.ElideRight
            leftPadding: leading.visible ? 0 : 16
        }
        Text {
            width: parent.width
            visible: root.subtitle !== ""
            text: root.subtitle
            color: ThemeModel.secondaryTextColor
            font.pixelSize: 12
            elide: Text.ElideRight
            leftPadding: leading.visible ? 0 : 16
        }
    }
    Image {
        id: arrow
        visible: root.showArrow
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: visible ? 16 : 0; height: 16
        sourceSize.width: 32
        sourceSize.height: 32
        source: "qrc:/assets/images/icon_arrow_right.svg"
    }
    HDivider { anchors.bottom: parent.bottom; margin: 16 }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
