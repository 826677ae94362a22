import QtQuick
import Kestrelmed

// The small white cross on grey at a tile's top right corner.
Rectangle {
    id: root
    signal clicked()

    width: 14
    height: 14
    color: ThemeModel.disabledColor

    Repeater {
        model: [45, -45]
        delegate: Rectangle {
            required property int modelData
            anchors.centerIn: parent
            width: 9
            height: 1.5
            color: ThemeModel.surfaceColor
            rotation: modelData
        }
    }
    MouseArea {
        anchors.fill: parent
        anchors.margins: -4
        onClicked: root.clicked()
    }
}
