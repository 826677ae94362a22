pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The status strip over the review list: "全部" and one entry per counted status; the entry
// of the applied filter is red.
Rectangle {
    id: root
    objectName: "reviewToolbar"
    required property CaseReviewListModel listModel

    implicitHeight: 44
    color: ThemeModel.surfaceColor

    ListView {
        id: strip
        anchors { fill: parent; leftMargin: 20; rightMargin: 20 }
        orientation: ListView.Horizontal
        spacing: 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.listModel.toolbarEntries
        delegate: Item {
            id: entry
            required property var modelData
            required property int index
            objectName: "reviewToolbarEntry" + entry.index
            readonly property bool selected: entry.modelData.selected
            readonly property string text: entry.modelData.text
            width: label.implicitWidth
            height: strip.height
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: entry.text
                color: entry.selected ? ThemeModel.themeColor : ThemeModel.greyColor
                font.pixelSize: 11
            }
            TapHandler { onTapped: root.listModel.selectEntry(entry.index) }
        }
    }
}
