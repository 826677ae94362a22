import QtQuick
import Kestrelmed

// The bottom bar with two buttons 16 apart: an outlined white one with grey text (left out
// when cancelText is empty) and a red one.
Rectangle {
    id: root
    property string cancelText: "取消"
    property string confirmText: "确定"
    property real margin: 16
    property bool borderless: false
    property bool confirmEnabled: true
    signal cancelled()
    signal confirmed()

    width: parent ? parent.width : 0
    implicitHeight: 40 + 2 * 12
    color: ThemeModel.surfaceColor
    HDivider { visible: !root.borderless }
    Row {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: root.margin; rightMargin: root.margin }
        spacing: 16
        readonly property real buttonWidth: root.cancelText !== "" ? (width - spacing) / 2 : width
        MyButton {
            objectName: "cancelButton"
            visible: root.cancelText !== ""
            width: row.buttonWidth
            height: 40
            text: root.cancelText
            fontSize: 13
            outlined: true
            borderColor: ThemeModel.fieldLineColor
            textColor: ThemeModel.secondaryTextColor
            backgroundColor: ThemeModel.surfaceColor
            onClicked: root.cancelled()
        }
        MyButton {
            objectName: "confirmButton"
            width: row.buttonWidth
            height: 40
            text: root.confirmText
            fontSize: 13
            enabled: root.confirmEnabled
            disabledTextColor: ThemeModel.surfaceColor
            disabledBackgroundColor: ThemeModel.hairlineColor
            onClicked: root.confirmed()
        }
    }
}
