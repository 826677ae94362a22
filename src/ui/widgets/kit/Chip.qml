import QtQuick
import Kestrelmed

// A text in a grey pill.
Rectangle {
    id: root
    property string text: ""
    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 6
    radius: 20
    color: ThemeModel.fieldLineColor
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: ThemeModel.secondaryTextColor
        font.pixelSize: 12
    }
}
