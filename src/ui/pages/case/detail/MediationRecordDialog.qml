pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The mediation record editor: 360 by 280, a title, a line and a borderless field of at
// most 100 characters. "确定" saves through the page model and closes once it is saved.
Popup {
    id: dialog
    objectName: "mediationRecordDialog"
    required property ExternalMediationInfoModel pageModel
    property string initialText: ""

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 360
    height: 280
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }
    background: Rectangle { radius: 8; color: ThemeModel.surfaceColor }

    Connections {
        target: dialog.pageModel
        function onRemarkSaved() { dialog.close() }
    }
    onOpened: {
        field.text = dialog.initialText;
        field.forceActiveFocus();
    }

    Column {
        anchors.fill: parent
        Text {
            width: parent.width
            height: 48
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "调解记录"
            color: ThemeModel.strongTextColor
            font.pixelSize: 16
        }
        HDivider {}
        ScrollView {
            width: parent.width
            height: parent.height - 48 - 1 - 52
            TextArea {
                id: field
                objectName: "recordField"
                placeholderText: "请输入调解记录"
                placeholderTextColor: ThemeModel.placeholderColor
                wrapMode: TextEdit.Wrap
                font.pixelSize: 14
                background: null
                // At most 100 characters and 15 lines.
                onTextChanged: {
                    let t = field.text;
                    const lines = t.split("\n");
                    if (lines.length > 15) t = lines.slice(0, 15).join("\n");
                    if (t.length > 100) t = t.substring(0, 100);
                    if (t !== field.text) {
                        const at = Math.min(field.cursorPosition, t.length);
                        field.text = t;
                        field.cursorPosition = at;
                    }
                }
            }
        }
        AppBottomButtons {
            width: parent.width
            implicitHeight: 52
            cancelText: "取消"
            confirmText: "确定"
            onCancelled: dialog.close()
            onConfirmed: dialog.pageModel.updateRemark(field.text)
        }
    }
}
