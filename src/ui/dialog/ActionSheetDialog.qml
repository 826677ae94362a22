pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// Text items 52 high, a grey gap of 12 and a separate "取消"; returns the chosen index.
Popup {
    id: root
    property var items: []
    signal finished(var result)

    modal: true
    focus: true
    x: ((Overlay.overlay ? Overlay.overlay.width : width) - width) / 2
    y: (Overlay.overlay ? Overlay.overlay.height : height) - height
    width: Math.min(500, Overlay.overlay ? Overlay.overlay.width : 500)
    padding: 0
    background: Rectangle { color: ThemeModel.hoverLightColor; radius: 8 }
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }

    // The popup's only child, not its contentItem: ids inside a deferred contentItem
    // would be created at once.
    Column {
        width: parent.width
        Repeater {
            model: root.items
            delegate: Column {
                id: entry
                required property var modelData
                required property int index
                width: root.width
                RippleWidget {
                    objectName: "actionItem" + entry.index
                    width: parent.width
                    height: 52
                    color: ThemeModel.surfaceColor
                    onTapped: { root.close(); root.finished(entry.index) }
                    Text {
                        anchors.centerIn: parent
                        text: entry.modelData
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                }
                HDivider { visible: entry.index < root.items.length - 1 }
            }
        }
        Item { width: 1; height: 12 }
        RippleWidget {
            objectName: "actionCancel"
            width: root.width
            height: 52
            color: ThemeModel.surfaceColor
            onTapped: root.close()
            Text {
                anchors.centerIn: parent
                text: "取消"
                color: ThemeModel.secondaryTextColor
                font.pixelSize: 15
            }
        }
    }
}
