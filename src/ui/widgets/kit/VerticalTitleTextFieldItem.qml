import QtQuick
import QtQuick.Controls
import Kestrelmed

// A stacked form row: gap 12, the label, a borderless field (with an optional calendar
// icon) and a divider. With readOnlyTap the field only selects and copies, and tapping it or
// the icon emits tapped (date and option pickers).
Column {
    id: root
    property string title: ""
    property alias text: field.text
    property string hint: "请输入" + title
    property int inputType: InputType.Text
    property int textLength: -1
    property bool showCalendar: false
    property bool showStar: true
    property bool readOnlyTap: false
    property color contentColor: ThemeModel.strongTextColor
    property int contentSize: 14
    property alias field: field
    signal tapped()

    width: parent ? parent.width : 0

    Item { width: 1; height: 12 }
    StarText {
        visible: root.showStar
        title: root.title
    }
    Text {
        visible: !root.showStar
        text: root.title
        color: ThemeModel.secondaryTextColor
        font.pixelSize: 13
    }
    Item {
        width: root.width
        height: field.implicitHeight
        TextField {
            id: field
            objectName: "rowField"
            anchors { left: parent.left; right: icon.visible ? icon.left : parent.right }
            leftPadding: 0
            enabled: root.enabled
            readOnly: root.readOnlyTap
            placeholderText: root.hint
            placeholderTextColor: ThemeModel.placeholderColor
            color: root.contentColor
            font.pixelSize: root.contentSize
            selectByMouse: true
            validator: InputFilter { id: filter; inputType: root.inputType; textLength: root.textLength }
            inputMethodHints: filter.inputMethodHints
            background: null
            TapHandler {
                enabled: root.readOnlyTap && root.enabled
                onTapped: root.tapped()
            }
        }
        Image {
            id: icon
            objectName: "calendarIcon"
            visible: root.showCalendar
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 22; height: 22
            sourceSize.width: 44
            sourceSize.height: 44
            source: "qrc:/assets/images/icon_calendar.svg"
            TapHandler {
                enabled: root.enabled
                onTapped: root.tapped()
            }
        }
    }
    HDivider { thickness: 0.8 }
}
