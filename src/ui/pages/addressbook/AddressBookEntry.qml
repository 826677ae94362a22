import QtQuick
import Kestrelmed

// One entry of the address book's left column; the chosen one is highlighted.
Rectangle {
    id: root
    property string label: ""
    property url icon
    property bool chosen: false
    signal tapped()

    implicitHeight: 56
    color: root.chosen ? ThemeModel.selectedEntryColor
                       : (hover.hovered ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor)

    Rectangle {
        visible: root.chosen
        width: 3; height: parent.height
        color: ThemeModel.themeColor
    }
    Image {
        id: image
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: 32; height: 32
        sourceSize.width: 64; sourceSize.height: 64
        source: root.icon
    }
    Text {
        anchors { left: image.right; leftMargin: 12; right: parent.right; rightMargin: 12
                  verticalCenter: parent.verticalCenter }
        text: root.label
        color: root.chosen ? ThemeModel.themeColor : ThemeModel.strongTextColor
        font.pixelSize: 15
        font.bold: root.chosen
        elide: Text.ElideRight
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    // A mouse area: a wide panel over the column shields it from taps inside the panel.
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
