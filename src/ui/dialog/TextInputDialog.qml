import QtQuick
import QtQuick.Controls
import Kestrelmed

// A title over a multi-line field (up to 10 lines shown); "确认" returns the text, or asks
// for some when it is empty.
Popup {
    id: root
    property string title: ""
    property string hint: ""
    property string content: ""
    property int maxLength: 0
    signal finished(var result)

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 420
    height: 300
    padding: 0
    background: Rectangle { radius: 8; color: ThemeModel.surfaceColor }
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }
    // Ready for typing: the field takes the keyboard as the dialog opens.
    onOpened: field.forceActiveFocus()

    // The popup's only child, not its contentItem: ids inside a deferred contentItem
    // would be created at once.
    Item {
        anchors.fill: parent
        Text {
            id: heading
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            text: root.title
            color: ThemeModel.strongTextColor
            font.pixelSize: 15
            font.bold: true
            elide: Text.ElideRight
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: heading.bottom; bottom: bar.top
                      leftMargin: 16; rightMargin: 16; topMargin: 12; bottomMargin: 8 }
            border.color: ThemeModel.fieldLineColor
            radius: 4
            ScrollView {
                anchors.fill: parent
                anchors.margins: 1
                TextArea {
                    id: field
                    objectName: "textInputField"
                    text: root.content
                    placeholderText: root.hint
                    placeholderTextColor: ThemeModel.placeholderColor
                    color: ThemeModel.strongTextColor
                    font.pixelSize: 14
                    wrapMode: TextEdit.Wrap
                    background: null
                    bottomPadding: root.maxLength > 0 ? 22 : 6
                    // Typing or pasting past the limit keeps its first part.
                    onTextChanged: {
                        if (root.maxLength > 0 && length > root.maxLength)
                            remove(root.maxLength, length);
                    }
                }
            }
            Text {
                objectName: "textInputCounter"
                visible: root.maxLength > 0
                anchors { right: parent.right; bottom: parent.bottom; margins: 6 }
                text: field.length + "/" + root.maxLength
                color: ThemeModel.greyColor
                font.pixelSize: 12
            }
        }
        AppBottomButtons {
            id: bar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            cancelText: "取消"
            confirmText: "确认"
            onCancelled: root.close()
            onConfirmed: {
                if (field.text === "") {
                    MyToast.showInfo("请输入内容");
                    return;
                }
                const text = field.text;
                root.close();
                root.finished(text);
            }
        }
    }
}
