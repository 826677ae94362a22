import QtQuick
import Kestrelmed

// A plain vertical line.
Item {
    id: root
    property color color: ThemeModel.fieldLineColor
    property real thickness: 1
    property real margin: 0
    implicitWidth: thickness
    implicitHeight: 16
    Rectangle {
        y: root.margin
        width: root.thickness
        height: root.height - 2 * root.margin
        color: root.color
    }
}
