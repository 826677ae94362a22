import QtQuick
import Kestrelmed

// Content in a white card: margins 14/12/14/0 around it, padding 12/10 inside.
Item {
    id: root
    default property alias content: inner.data
    property color color: ThemeModel.surfaceColor
    property real radius: 5

    width: parent ? parent.width : 0
    implicitHeight: inner.childrenRect.height + 2 * 10 + 12

    Rectangle {
        anchors { fill: parent; leftMargin: 14; topMargin: 12; rightMargin: 14 }
        radius: root.radius
        color: root.color
        Item {
            id: inner
            anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 10; bottomMargin: 10 }
        }
    }
}
