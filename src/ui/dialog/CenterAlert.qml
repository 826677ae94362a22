import QtQuick
import QtQuick.Controls
import Kestrelmed

// The centred alert: title, content (text or a component), and a cancel / confirm row.
// Each button closes the alert first and then reports: finished(true) or finished(false).
Popup {
    id: root
    property string title: ""
    property string content: ""
    property Component contentWidget: null
    property string confirm: "确定"
    property string cancel: ""
    property bool dismissible: true
    signal finished(var result)

    Component.onCompleted: {
        const item = root.contentWidget ? root.contentWidget.createObject(contentSlot) : null;
        if (item) item.width = Qt.binding(() => contentSlot.width);
    }

    modal: true
    focus: true
    closePolicy: dismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(500, (Overlay.overlay ? Overlay.overlay.width : 500) - 48)
    padding: 0
    background: Rectangle { radius: 8; color: ThemeModel.surfaceColor }
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }

    // The popup's only child, not its contentItem: ids inside a deferred contentItem
    // would be created at once.
    Column {
        width: parent.width
        // Enter confirms, as a tap on the confirming button.
        focus: true
        Keys.onReturnPressed: { root.close(); root.finished(true) }
        Keys.onEnterPressed: { root.close(); root.finished(true) }
        Item { width: 1; height: 20 }
        Text {
            objectName: "alertTitle"
            width: parent.width
            visible: root.title !== ""
            leftPadding: 20; rightPadding: 20
            text: root.title
            color: ThemeModel.strongTextColor
            font.pixelSize: 15
            font.bold: true
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Item { width: 1; height: 10; visible: root.title !== "" }
        Text {
            objectName: "alertContent"
            width: parent.width
            visible: root.contentWidget === null && root.content !== ""
            leftPadding: 20; rightPadding: 20
            text: root.content
            color: ThemeModel.secondaryTextColor
            font.pixelSize: 12
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        // Made in its own document's context, so a bound page can hand it over (a Loader
        // would make it in a context of its own, which Qt 6.4 refuses for bound components).
        Item {
            id: contentSlot
            width: parent.width
            height: childrenRect.height
            visible: root.contentWidget !== null
        }
        Item { width: 1; height: 20 }
        HDivider {}
        Row {
            width: parent.width
            height: 48
            RippleWidget {
                objectName: "alertCancel"
                visible: root.cancel !== ""
                width: root.cancel !== "" ? (parent.width - 1) / 2 : 0
                height: parent.height
                onTapped: { root.close(); root.finished(false) }
                Text {
                    anchors.centerIn: parent
                    text: root.cancel
                    color: ThemeModel.secondaryTextColor
                    font.pixelSize: 13
                }
            }
            VDivider { visible: root.cancel !== ""; height: parent.height }
            RippleWidget {
                objectName: "alertConfirm"
                width: root.cancel !== "" ? (parent.width - 1) / 2 : parent.width
                height: parent.height
                onTapped: { root.close(); root.finished(true) }
                Text {
                    anchors.centerIn: parent
                    text: root.confirm
                    color: ThemeModel.themeColor
                    font.pixelSize: 13
                }
            }
        }
    }
}
