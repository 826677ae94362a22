pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// Label–value cells in as many columns as fit `columnWidth`, each `cellHeight` high; a long
// value is cut at any character with an ellipsis.
Flow {
    id: grid
    property var cells: []
    property real columnWidth: 320
    property real cellHeight: 40
    readonly property int columns: Math.max(1, Math.floor(grid.width / grid.columnWidth))

    Repeater {
        model: grid.cells
        delegate: Item {
            id: cell
            required property var modelData
            width: grid.width / grid.columns
            height: grid.cellHeight
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: cell.modelData.title
                color: ThemeModel.secondaryTextColor
                font.pixelSize: 13
            }
            Text {
                objectName: "cellValue"
                anchors { left: label.right; right: parent.right; rightMargin: 16
                          verticalCenter: parent.verticalCenter }
                text: cell.modelData.content
                color: ThemeModel.strongTextColor
                font.pixelSize: 13
                elide: Text.ElideRight
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
            }
        }
    }
}
