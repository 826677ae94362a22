import QtQuick
import Kestrelmed

// A plain horizontal line.
Item {
    id: root
    property color color: ThemeModel.fieldLineColor
    property real thickness: 1
    property real margin: 0
    width: parent ? parent.width : 0
    implicitHeight: thickness
    Rectangle {
        x: root.margin
        width: root.width - 2 * root.margin
        height: root.thickness
        color: root.color
    }
}
