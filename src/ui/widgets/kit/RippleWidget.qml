import QtQuick
import Kestrelmed

// A tappable area: a grey ink spreads from the press point over the background.
Rectangle {
    id: root
    signal tapped()
    property color rippleColor: ThemeModel.faintDisabledColor
    color: "transparent"
    clip: true

    Rectangle {
        id: ink
        property real size: 0
        width: size; height: size; radius: size / 2
        color: root.rippleColor
        opacity: 0
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.rippleColor
        visible: area.pressed
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.enabled
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: function (mouse) {
            ink.x = mouse.x; ink.y = mouse.y; ink.size = 0; ink.opacity = 1;
            spread.restart();
        }
        onClicked: root.tapped()
    }
    ParallelAnimation {
        id: spread
        readonly property real target: 2 * Math.max(root.width, root.height)
        NumberAnimation { target: ink; property: "size"; to: spread.target; duration: 300 }
        NumberAnimation { target: ink; property: "x"; to: ink.x - spread.target / 2; duration: 300 }
        NumberAnimation { target: ink; property: "y"; to: ink.y - spread.target / 2; duration: 300 }
        NumberAnimation { target: ink; property: "opacity"; to: 0; duration: 450 }
    }
}
