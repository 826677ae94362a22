import QtQuick
import QtQuick.Controls
import Kestrelmed

// The loading overlay: a ring while work runs, or a success, error or info note for 2 s.
// While shown it blocks the page. A tap dismisses a note, never the ring: the work behind
// it must end first, or a second submission could start under it.
Item {
    id: root
    objectName: "loadingOverlay"
    anchors.fill: parent
    visible: false
    property int kind: MyToast.Progress
    property string text: ""

    Connections {
        target: MyToast
        function onOverlayRequested(kind, text) {
            root.kind = kind;
            root.text = text;
            root.visible = true;
            if (kind === MyToast.Progress) hideTimer.stop(); else hideTimer.restart();
        }
        function onOverlayDismissed() { root.visible = false; hideTimer.stop() }
    }

    Timer { id: hideTimer; interval: 2000; onTriggered: root.visible = false }

    // Mask: blue at 50 %.
    Rectangle {
        anchors.fill: parent
        color: ThemeModel.maskColor
        MouseArea {
            anchors.fill: parent
            onClicked: if (root.kind !== MyToast.Progress) root.visible = false
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.max(120, Math.min(content.implicitWidth + 40, root.width * 0.6))
        height: content.implicitHeight + 40
        radius: 10
        color: ThemeModel.toastColor
        Column {
            id: content
            anchors.centerIn: parent
            spacing: 10
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.kind === MyToast.Progress
                running: visible
                width: 45; height: 45
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.kind !== MyToast.Progress
                text: root.kind === MyToast.Success ? "✓" : root.kind === MyToast.Error ? "✕" : "i"
                color: ThemeModel.surfaceColor
                font.pixelSize: 30
            }
            Text {
                objectName: "overlayText"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.text !== ""
                text: root.text
                color: ThemeModel.surfaceColor
                font.pixelSize: 14
                width: Math.min(implicitWidth, root.width * 0.6 - 40)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
