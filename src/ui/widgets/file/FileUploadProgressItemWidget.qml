import QtQuick
import Kestrelmed

// One file being uploaded: its picture, a progress bar while sending, a retry veil after a
// failure.
FileTileFrame {
    id: root
    required property FileUploadProgressItemController controller
    signal uploaded(var info)
    signal deleteRequested()

    source: controller ? controller.iconSource : ""
    deletable: true
    onDeleteClicked: root.deleteRequested()

    Rectangle {
        visible: root.controller !== null && root.controller.progress < 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 2
        color: ThemeModel.fieldLineColor
        Rectangle {
            height: parent.height
            width: parent.width * (root.controller ? root.controller.progress : 0)
            color: ThemeModel.themeColor
        }
    }
    Rectangle {
        objectName: "failureVeil"
        visible: root.controller !== null && root.controller.failed
        anchors.fill: parent
        color: ThemeModel.frostColor
        Text {
            anchors.centerIn: parent
            text: "上传失败\n点击重试"
            horizontalAlignment: Text.AlignHCenter
            color: ThemeModel.themeColor
            font.pixelSize: 10
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.retry()
        }
    }
    Connections {
        target: root.controller
        function onUploadSucceeded(info) { root.uploaded(info) }
    }
}
