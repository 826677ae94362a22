pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// "全部" and the statuses with their counts; the selected one in red.
Row {
    id: toolbar
    objectName: "repaymentToolbar"
    required property RepaymentListModel listModel
    signal chosen(int status)
    spacing: 20
    Repeater {
        model: toolbar.listModel.toolbar
        delegate: Text {
            id: entry
            required property var modelData
            text: entry.modelData.text
            color: entry.modelData.selected ? ThemeModel.themeColor : ThemeModel.greyColor
            font.pixelSize: 11
            TapHandler { onTapped: toolbar.chosen(entry.modelData.status) }
        }
    }
}
