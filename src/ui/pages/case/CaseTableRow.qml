pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// One case as a table row, 40 high: the check box, then one cell per column of the list.
Item {
    id: row
    required property externalMediationInfo item
    required property int index
    required property ExternalMediationListModel listModel
    property real checkWidth: 48
    // The width of each column, in the order of the model's columns.
    property var columnWidths: []
    signal receiveRequested(externalMediationInfo info)
    signal detailRequested(externalMediationInfo info)
    signal updateRequested(externalMediationInfo info)

    objectName: "caseRow" + row.index
    height: 40

    NoStateRoundCheckBox {
        objectName: "rowCheckBox"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        visible: row.listModel.selectable
        enabled: row.listModel.canSelect(row.item)
        opacity: enabled ? 1 : 0.35
        selected: row.listModel.selectionRevision >= 0 && row.listModel.isSelected(row.item.caseId)
        onToggled: value => row.listModel.setSelectState(row.item, value)
    }

    Row {
        x: row.checkWidth
        width: row.width - row.checkWidth
        height: row.height
        Repeater {
            model: row.listModel.columns
            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                width: row.columnWidths[index] || 0
                height: row.height
                Text {
                    visible: cell.modelData.key !== "action"
                    width: parent.width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: visible ? row.listModel.cellText(row.item, cell.modelData.key) : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: ThemeModel.secondaryTextColor
                    font.pixelSize: 13
                }
                Row {
                    visible: cell.modelData.key === "action"
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Text {
                        objectName: "receiveAction"
                        visible: row.listModel.status === CaseStatus.Pending
                        text: "接单"
                        color: ThemeModel.themeColor
                        font.pixelSize: 13
                        TapHandler { onTapped: row.receiveRequested(row.item) }
                    }
                    Text {
                        objectName: "detailAction"
                        visible: row.listModel.status === CaseStatus.Doing
                                 || row.listModel.status === CaseStatus.Completed
                        text: "查看"
                        color: ThemeModel.themeColor
                        font.pixelSize: 13
                        TapHandler { onTapped: row.detailRequested(row.item) }
                    }
                    Text {
                        objectName: "updateAction"
                        visible: row.listModel.canUpdate(row.item)
                        text: "更新"
                        color: ThemeModel.themeColor
                        font.pixelSize: 13
                        TapHandler { onTapped: row.updateRequested(row.item) }
                    }
                }
            }
        }
    }
    HDivider { anchors.bottom: parent.bottom }
}
