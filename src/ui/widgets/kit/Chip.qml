import QtQuick

// A text in a grey pill.
Rectangle {
    id: root
    property string text: ""
    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 6
    radius: 20
    color: "#FFEDEDED"
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: "#993C3C43"
        font.pixelSize: 12
    }
}
