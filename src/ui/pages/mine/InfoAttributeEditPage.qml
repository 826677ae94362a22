import QtQuick
import QtQuick.Controls
import Kestrelmed

// The one-field editor: "确定" closes the panel with the text; nothing typed shows the hint.
Rectangle {
    id: root
    objectName: "infoAttributeEditPage"
    property string hint: ""
    property string initialText: ""
    property int maxLength: 0
    property bool showCounter: false
    property alias editModel: editor
    signal done(var result)

    color: ThemeModel.fieldLineColor

    InfoAttributeEditModel {
        id: editor
        hint: root.hint
        maxLength: root.maxLength
        onAccepted: text => root.done(text)
    }
    Component.onCompleted: {
        editor.text = root.initialText;
        area.forceActiveFocus();
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        height: 6 * 22 + 40
        radius: 5
        color: ThemeModel.surfaceColor
        ScrollView {
            anchors { fill: parent; margins: 12; bottomMargin: root.showCounter ? 28 : 12 }
            TextArea {
                id: area
                objectName: "attributeField"
                text: editor.text
                placeholderText: root.hint
                placeholderTextColor: ThemeModel.placeholderColor
                color: ThemeModel.strongTextColor
                font.pixelSize: 14
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                background: null
                onTextChanged: editor.text = text
            }
        }
        Text {
            objectName: "attributeCounter"
            visible: root.showCounter
            anchors { right: parent.right; bottom: parent.bottom; margins: 10 }
            text: editor.counterText
            color: ThemeModel.secondaryTextColor
            font.pixelSize: 12
        }
    }
    AppBottomButton {
        objectName: "attributeConfirm"
        anchors.bottom: parent.bottom
        text: "确定"
        onClicked: editor.confirm()
    }
}
