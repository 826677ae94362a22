import QtQuick
import QtQuick.Controls
import Kestrelmed

// The debtor search of the review list: a centred single-line field with a thin outline.
Rectangle {
    id: root
    property alias text: field.text
    property real margin: 0
    property color fillColor: ThemeModel.surfaceColor
    signal submitted(string text)
    // Empties the field without undoing a binding of `text`.
    function clear() { field.clear() }

    implicitWidth: 220
    implicitHeight: 32
    radius: 16
    color: root.fillColor
    border.color: ThemeModel.borderColor
    border.width: 1

    TextField {
        id: field
        objectName: "caseSearchField"
        anchors.fill: parent
        anchors.leftMargin: 12 + root.margin
        anchors.rightMargin: 12 + root.margin
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        placeholderText: "请输入债务方姓名"
        placeholderTextColor: ThemeModel.placeholderColor
        color: ThemeModel.textColor
        font.pixelSize: 13
        background: null
        inputMethodHints: Qt.ImhNone
        EnterKey.type: Qt.EnterKeySearch
        onAccepted: root.submitted(field.text)
    }
}
