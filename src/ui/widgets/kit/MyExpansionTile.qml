import QtQuick
import Kestrelmed

// A collapsible section; its header shows the down arrow when open, the right arrow when closed.
Column {
    id: root
    property string title: ""
    property bool expanded: false
    default property alias content: body.data

    width: parent ? parent.width : 0

    Rectangle {
        objectName: "tileHeader"
        width: root.width
        height: 48
        color: area.containsMouse ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor
        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: root.title
            color: ThemeModel.strongTextColor
            font.pixelSize: 15
        }
        Image {
            objectName: "tileArrow"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: 16; height: 16
            sourceSize.width: 32
            sourceSize.height: 32
            source: root.expanded ? "qrc:/assets/images/icon_arrow_down.svg"
                                  : "qrc:/assets/images/icon_arrow_right.svg"
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.expanded = !root.expanded
        }
    }
    Column {
        id: body
        width: root.width
        visible: root.expanded
    }
}
