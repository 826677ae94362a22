import QtQuick
import Kestrelmed

// A stored file by identifier and suffix: the picture itself for images, else its type icon.
FileTileFrame {
    id: root
    required property string fileId
    required property string fileSuffix
    readonly property bool isPicture: FileHelper.isPictureSuffix(fileSuffix)

    source: isPicture ? "" : FileHelper.suffixIcon(fileSuffix)

    NetImage {
        visible: root.isPicture
        anchors.fill: parent
        anchors.margins: 1
        address: root.isPicture ? root.fileId : ""
    }
}
