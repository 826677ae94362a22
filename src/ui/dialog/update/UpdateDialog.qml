import QtQuick
import QtQuick.Controls
import Kestrelmed

// The offer of a newer build. A tap outside never closes it; a forced update cannot be
// closed at all, otherwise "取消" and the back key (Escape) close it.
Popup {
    id: root
    objectName: "updateDialog"
    property appRemoteVersionInfo info
    signal finished(var result)

    UpdateDialogModel {
        id: dialogModel
        info: root.info
    }

    modal: true
    focus: true
    closePolicy: dialogModel.canCancel ? Popup.CloseOnEscape : Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(500, (parent ? parent.width : 500) - 48)
    padding: 0
    background: Rectangle { radius: 8; color: ThemeModel.surfaceColor }
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }

    onClosed: root.finished(undefined)

    contentItem: Column {
        topPadding: 24
        Text {
            objectName: "updateTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "系统升级"
            color: ThemeModel.textColor
            font.pixelSize: 18
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: "updateContent"
            x: 24
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialogModel.content
            color: ThemeModel.captionColor
            font.pixelSize: 14
        }
        Item { width: 1; height: 24 }
        Rectangle { width: parent.width; height: 1; color: ThemeModel.fieldLineColor }
        Row {
            width: parent.width
            height: 50
            AbstractButton {
                objectName: "updateCancel"
                visible: dialogModel.canCancel
                width: visible ? (parent.width - 1) / 2 : 0
                height: parent.height
                background: Item {}
                contentItem: Text {
                    text: "取消"
                    color: ThemeModel.textColor
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.close()
            }
            Rectangle {
                visible: dialogModel.canCancel
                width: 1
                height: parent.height
                color: ThemeModel.fieldLineColor
            }
            AbstractButton {
                objectName: "updateConfirm"
                width: dialogModel.canCancel ? (parent.width - 1) / 2 : parent.width
                height: parent.height
                background: Item {}
                contentItem: Text {
                    text: "立即更新"
                    color: ThemeModel.themeColor
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: dialogModel.openDownload()
            }
        }
    }
}
