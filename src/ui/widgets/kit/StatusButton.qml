import QtQuick
import Kestrelmed

// A small status label in a rounded box, coloured by its type.
Rectangle {
    id: root
    property string text: ""
    property int type: ThemeModel.None
    property real minimumWidth: 0
    property int fontSize: 12
    property real maximumHeight: 24

    implicitWidth: Math.max(root.minimumWidth, label.implicitWidth + 20)
    implicitHeight: Math.min(root.maximumHeight, label.implicitHeight + 8)
    radius: 12
    color: ThemeModel.statusBackgroundColor(root.type)

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: ThemeModel.statusTextColor(root.type)
        font.pixelSize: root.fontSize
        horizontalAlignment: Text.AlignHCenter
    }
}
