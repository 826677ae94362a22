import QtQuick
import Kestrelmed

// A network picture with the default avatar on failure; tapping emits imageClicked.
Rectangle {
    id: root
    property string address: ""
    property int fillMode: Image.PreserveAspectCrop
    signal imageClicked()

    implicitWidth: 48
    implicitHeight: 48
    color: "transparent"
    clip: true

    NetImage {
        anchors.fill: parent
        address: root.address
        fillMode: root.fillMode
        errorSource: ImageHelper.sourceFor("")
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.imageClicked()
    }
}
