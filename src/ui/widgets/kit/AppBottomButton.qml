import QtQuick
import Kestrelmed

// A full-width red button on a white bar with a thin top border (none when borderless).
Rectangle {
    id: root
    property string text: ""
    property real margin: 16
    property bool borderless: false
    property bool buttonEnabled: true
    property bool loading: false
    signal clicked()

    width: parent ? parent.width : 0
    implicitHeight: 40 + 2 * 12
    color: ThemeModel.surfaceColor
    HDivider { visible: !root.borderless }
    MyButton {
        objectName: "bottomButton"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: root.margin; rightMargin: root.margin }
        height: 40
        text: root.text
        fontSize: 13
        enabled: root.buttonEnabled && !root.loading
        loading: root.loading
        disabledTextColor: ThemeModel.surfaceColor
        disabledBackgroundColor: ThemeModel.hairlineColor
        onClicked: root.clicked()
    }
}
