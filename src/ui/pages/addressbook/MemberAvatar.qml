import QtQuick
import QtQuick.Shapes
import Kestrelmed

// A round avatar: the picture under a mask of the colour it stands on.
Item {
    id: root
    property string address: ""
    property color maskColor: ThemeModel.surfaceColor

    implicitWidth: 32
    implicitHeight: 32

    AppImage {
        anchors.fill: parent
        path: root.address
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: root.maskColor
            strokeColor: "transparent"
            fillRule: ShapePath.OddEvenFill
            startX: 0; startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
            PathMove { x: root.width; y: root.height / 2 }
            PathArc { x: 0; y: root.height / 2; radiusX: root.width / 2; radiusY: root.height / 2 }
            PathArc { x: root.width; y: root.height / 2; radiusX: root.width / 2; radiusY: root.height / 2 }
        }
    }
}
