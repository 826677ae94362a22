pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// Label–value cells in as many columns as fit `columnWidth`, each `cellHeight` high.
Flow {
    id: grid
    property var cells: []
    property real columnWidth: 320
    property real cellHeight: 40
    readonly property int columns: Math.max(1, Math.floor(grid.width / grid.columnWidth))

    Repeater {
        model: grid.cells
        delegate: TextCell {
            required property var modelData
            width: grid.width / grid.columns - 16
            height: grid.cellHeight
            title: modelData.title
            content: modelData.content
            expand: false
        }
    }
}
