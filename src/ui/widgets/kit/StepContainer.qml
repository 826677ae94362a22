import QtQuick
import Kestrelmed

// A timeline entry: its content indented 30, behind it a red dot (radius 10 at 10, 10) and
// a bar 4 wide from the dot's centre down the entry's height, so entries form one line.
Item {
    id: root
    default property alias content: holder.data
    property color lineColor: ThemeModel.themeColor

    implicitWidth: 30 + holder.childrenRect.width
    implicitHeight: Math.max(20, holder.childrenRect.height)

    Rectangle {
        x: 8
        y: 10
        width: 4
        height: root.height
        color: root.lineColor
    }
    Rectangle {
        width: 20
        height: 20
        radius: 10
        color: root.lineColor
    }
    Item {
        id: holder
        x: 30
        width: root.width - 30
        height: childrenRect.height
    }
}
