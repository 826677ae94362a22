import QtQuick
import Kestrelmed

// The selector's tick box: red with a white tick when checked, a grey frame otherwise.
Rectangle {
    id: root
    property bool checked: false
    signal toggled()

    implicitWidth: 16
    implicitHeight: 16
    radius: 2
    color: root.checked ? ThemeModel.themeColor : ThemeModel.surfaceColor
    border.width: root.checked ? 0 : 1
    border.color: ThemeModel.disabledColor

    // The tick: a short and a long stroke.
    Item {
        visible: root.checked
        anchors.centerIn: parent
        width: 10
        height: 10
        Rectangle {
            x: 1; y: 4.5
            width: 4.5; height: 1.8
            rotation: 45
            transformOrigin: Item.Right
            color: ThemeModel.surfaceColor
        }
        Rectangle {
            x: 4.5; y: 4.5
            width: 7; height: 1.8
            rotation: -50
            transformOrigin: Item.Left
            color: ThemeModel.surfaceColor
        }
    }
    MouseArea {
        // A little larger than the box, which is small to hit.
        anchors.fill: parent
        anchors.margins: -6
        onClicked: root.toggled()
    }
}
