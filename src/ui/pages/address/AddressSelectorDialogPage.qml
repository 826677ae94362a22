pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// The area selector, shown in the right-hand panel "地区选择". Multi-select: the "已选地区"
// strip, the "全部" row, the tree with tick boxes and "取消" / "确认". Single-select: the tree
// alone; tapping a leaf picks it. Closes with done(list of addressInfo), or done(undefined)
// on "取消".
Item {
    id: root
    objectName: "addressSelectorPage"
    // Identifiers ticked at the start, joined with ",".
    property string selectedAreaIds: ""
    property bool isSingle: false
    property bool isWithParent: false
    readonly property AddressModel pageModel: addressModel
    signal done(var result)

    AddressModel {
        id: addressModel
        selectedAreaIds: root.selectedAreaIds
        isSingle: root.isSingle
        isWithParent: root.isWithParent
        onConfirmed: areas => root.done(areas)
    }

    StateView {
        anchors.fill: parent
        model: addressModel
        emptyActionText: "重试"
        onModelReady: addressModel.getAddressInfo()
        onRetry: addressModel.getAddressInfo()

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                objectName: "selectedStrip"
                visible: !root.isSingle
                Layout.fillWidth: true
                Layout.preferredHeight: 90
                color: ThemeModel.surfaceColor

                Text {
                    id: stripTitle
                    x: 14
                    y: 8
                    text: "已选地区"
                    color: ThemeModel.secondaryTextColor
                    font.pixelSize: 13
                }
                Flickable {
                    anchors { left: parent.left; right: parent.right; top: stripTitle.bottom; bottom: parent.bottom }
                    anchors { leftMargin: 14; rightMargin: 14; topMargin: 6; bottomMargin: 6 }
                    clip: true
                    contentWidth: width
                    contentHeight: chips.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    Flow {
                        id: chips
                        objectName: "chips"
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: addressModel.chips
                            delegate: AreaChip {
                                required property string name
                                required property int index
                                text: name
                                onRemoved: addressModel.removeChip(index)
                            }
                        }
                    }
                }
            }
            Rectangle {
                visible: !root.isSingle
                Layout.fillWidth: true
                Layout.preferredHeight: 8
                color: ThemeModel.backgroundColor
            }
            // The first row, "全部", stays above the scrolling tree.
            Rectangle {
                objectName: "allRow"
                visible: !root.isSingle
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                color: ThemeModel.surfaceColor
                MouseArea {
                    anchors.fill: parent
                    onClicked: addressModel.toggleAll()
                }
                Row {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    AreaCheckBox {
                        objectName: "allBox"
                        anchors.verticalCenter: parent.verticalCenter
                        checked: addressModel.allSelected
                        onToggled: addressModel.toggleAll()
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "全部"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 14
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: ThemeModel.fieldLineColor
                }
            }

            ListView {
                id: tree
                objectName: "areaTree"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: addressModel.rows
                ScrollBar.vertical: ScrollBar {}
                delegate: AreaRow {
                    width: tree.width
                    single: root.isSingle
                    onExpandToggled: row => addressModel.toggleExpanded(row)
                    onTickToggled: row => addressModel.toggleTick(row)
                    onNameTapped: row => addressModel.tapName(row)
                }
            }

            AppBottomButtons {
                visible: !root.isSingle
                Layout.fillWidth: true
                cancelText: "取消"
                confirmText: "确认"
                onCancelled: root.done(undefined)
                onConfirmed: addressModel.confirm()
            }
        }
    }
}
