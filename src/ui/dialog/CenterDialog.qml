import QtQuick
import QtQuick.Controls
import Kestrelmed

// A card with any content above a "取消" / "确认" bar. "确认" runs confirmAction(contentItem,
// close), which closes the dialog with its result by calling close(result).
Popup {
    id: root
    property Component content: null
    property var confirmAction: null
    signal finished(var result)

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 400
    height: 350
    padding: 0
    background: Rectangle { radius: 8; color: "white" }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.4) }

    function closeWith(result) { root.close(); root.finished(result) }

    contentItem: Item {
        clip: true
        Loader {
            id: body
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
            sourceComponent: root.content
        }
        AppBottomButtons {
            id: bar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            cancelText: "取消"
            confirmText: "确认"
            onCancelled: root.close()
            onConfirmed: {
                if (typeof root.confirmAction === "function")
                    root.confirmAction(body.item, root.closeWith);
                else
                    root.closeWith(true);
            }
        }
    }
}
