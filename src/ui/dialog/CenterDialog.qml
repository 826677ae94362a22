import QtQuick
import QtQuick.Controls
import Kestrelmed

// A card with any content above a "取消" / "确认" bar. "确认" closes the dialog with the
// content's `result` when it has one (true otherwise); content that is not ready to close
// sets `canConfirm` to false.
Popup {
    id: root
    property Component content: null
    signal finished(var result)

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 400
    height: 350
    padding: 0
    background: Rectangle { radius: 8; color: ThemeModel.surfaceColor }
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }

    function closeWith(result) { root.close(); root.finished(result) }

    // The popup's only child, not its contentItem: ids inside a deferred contentItem
    // would be created at once.
    Item {
        anchors.fill: parent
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
                const item = body.item;
                if (item && item.canConfirm === false) return;
                root.closeWith(item && item.result !== undefined ? item.result : true);
            }
        }
    }
}
