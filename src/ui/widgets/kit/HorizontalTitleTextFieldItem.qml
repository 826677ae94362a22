import QtQuick
import QtQuick.Controls
import Kestrelmed

// A form row 44 high: the required label on the left, a right-aligned borderless field,
// and a divider. readOnlyTap: the field is read-only and tapping it emits tapped.
Item {
    id: root
    property string title: ""
    property alias text: field.text
    property string hint: "请输入" + title
    property int inputType: InputType.Text
    property int textLength: -1
    property bool showStar: true
    property bool readOnlyTap: false
    property alias field: field
    signal tapped()

    width: parent ? parent.width : 0
    implicitHeight: 44

    StarText {
        id: label
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        title: root.title
        showStar: root.showStar
    }
    TextField {
        id: field
        objectName: "rowField"
        anchors { left: label.right; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: 12 }
        rightPadding: 0
        horizontalAlignment: TextInput.AlignRight
        enabled: root.enabled
        readOnly: root.readOnlyTap
        placeholderText: root.hint
        placeholderTextColor: ThemeModel.placeholderColor
        color: ThemeModel.strongTextColor
        font.pixelSize: 14
        selectByMouse: true
        validator: InputFilter { id: filter; inputType: root.inputType; textLength: root.textLength }
        inputMethodHints: filter.inputMethodHints
        background: null
        TapHandler {
            enabled: root.readOnlyTap && root.enabled
            onTapped: root.tapped()
        }
    }
    HDivider { anchors.bottom: parent.bottom; thickness: 0.8 }
}
