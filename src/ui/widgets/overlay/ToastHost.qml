pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// Plain toasts: centred, black at 87 %, each on its own for 2 s; a new one does not
// dismiss the earlier ones, and none takes input.
Item {
    id: root
    anchors.fill: parent
    enabled: false

    ListModel { id: toasts }

    Connections {
        target: MyToast
        function onToastRequested(text) { toasts.append({ "text": text }) }
    }

    Column {
        anchors.centerIn: parent
        spacing: 8
        Repeater {
            model: toasts
            delegate: Rectangle {
                id: toast
                required property string text
                required property int index
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(label.implicitWidth + 32, root.width * 0.8)
                height: label.implicitHeight + 20
                radius: 10
                color: ThemeModel.primaryTextColor
                Text {
                    id: label
                    objectName: "toastText"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, root.width * 0.8 - 32)
                    text: toast.text
                    color: ThemeModel.surfaceColor
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                SequentialAnimation on opacity {
                    running: true
                    NumberAnimation { from: 0; to: 1; duration: 250 }
                    PauseAnimation { duration: 2000 }
                    NumberAnimation { to: 0; duration: 250 }
                    ScriptAction { script: toasts.remove(toast.index) }
                }
            }
        }
    }
}
