pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The header of a case table: the select-all box and the column titles.
Item {
    id: header
    required property ExternalMediationListModel listModel
    property real checkWidth: 48
    // The width of each column, in the order of the model's columns.
    property var columnWidths: []

    height: 44
    NoStateRoundCheckBox {
        objectName: "selectAllBox"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        visible: header.listModel.selectable
        selected: header.listModel.hasSelectedAll
        onToggled: value => header.listModel.setAllSelectState(value)
    }
    Row {
        x: header.checkWidth
        width: header.width - header.checkWidth
        height: header.height
        Repeater {
            model: header.listModel.columns
            delegate: Text {
                required property var modelData
                required property int index
                width: header.columnWidths[index] || 0
                height: header.height
                verticalAlignment: Text.AlignVCenter
                text: modelData.title
                elide: Text.ElideRight
                color: ThemeModel.strongTextColor
                font.pixelSize: 13
            }
        }
    }
    HDivider { anchors.bottom: parent.bottom }
}
