import QtQuick
import Kestrelmed

// The 44 × 44 frame of every file tile: a thin border, a picture and an optional delete mark.
Item {
    id: root
    property string source
    property bool deletable: false
    signal clicked()
    signal deleteClicked()
    default property alias overlays: overlayHost.data

    width: 44
    height: 44

    Rectangle {
        anchors.fill: parent
        color: ThemeModel.surfaceColor
        border.color: ThemeModel.fieldLineColor
        border.width: 1
    }
    Image {
        anchors.fill: parent
        anchors.margins: 1
        source: root.source
        sourceSize.width: 88
        sourceSize.height: 88
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        clip: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
    Item {
        id: overlayHost
        anchors.fill: parent
    }
    FileDeleteMark {
        visible: root.deletable
        anchors.top: parent.top
        anchors.right: parent.right
        onClicked: root.deleteClicked()
    }
}
