pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The organisation menu. show() reloads the list and opens at the given point (the menu's
// top-right corner, window coordinates), by default 70 from the top and 20 from the right.
// It does not open while the user has no organisation.
Popup {
    id: root
    property var model: CompanySelectModel
    readonly property real itemHeight: 48
    property real widestItem: 0

    // Returns whether the menu opened.
    function show(position) {
        if (!root.model.openMenu())
            return false
        const area = Overlay.overlay
        const p = position !== undefined ? position : Qt.point(area ? area.width - 20 : root.width + 20, 70)
        root.x = Math.max(0, p.x - root.width)
        root.y = p.y
        root.open()
        return true
    }

    function measure() {
        let w = 0
        for (let i = 0; i < items.count; ++i) {
            const item = items.itemAt(i)
            if (item)
                w = Math.max(w, item.implicitWidth)
        }
        root.widestItem = w
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    dim: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    topPadding: 8
    bottomPadding: 8
    width: Math.min(280, Math.max(112, Math.ceil(root.widestItem / 56) * 56))

    background: Item {
        // A soft edge instead of a blur shadow (no effects module on this Qt).
        Rectangle {
            anchors.fill: parent
            anchors.margins: -1
            anchors.topMargin: 0
            anchors.bottomMargin: -3
            radius: 5
            color: ThemeModel.shadowColor
        }
        Rectangle {
            anchors.fill: parent
            radius: 4
            color: ThemeModel.surfaceColor
            border.color: ThemeModel.lightDividerColor
        }
    }

    // The popup's only child, not its contentItem: ids inside a deferred contentItem
    // would be created at once.
    Column {
        width: parent.width
        objectName: "companyMenuItems"
        Repeater {
            id: items
            model: root.model.list
            onItemAdded: root.measure()
            onItemRemoved: root.measure()
            delegate: RippleWidget {
                id: entry
                required property company item
                required property int index
                readonly property bool selected: entry.item.id === root.model.selectedId
                objectName: "companyMenuItem" + entry.index
                implicitWidth: label.implicitWidth + 32
                width: root.availableWidth
                height: root.itemHeight
                color: ThemeModel.surfaceColor
                onTapped: {
                    root.close()
                    root.model.select(entry.index)
                }
                Text {
                    id: label
                    objectName: "companyMenuLabel"
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.item.companyName
                    elide: Text.ElideRight
                    color: entry.selected ? ThemeModel.themeColor : ThemeModel.darkOverlayColor
                    font.pixelSize: 16
                    font.bold: entry.selected
                }
            }
        }
    }
}
