pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "机构账单": per organisation, its members ranked by what they earned.
Rectangle {
    id: root
    objectName: "organBillPage"
    property alias billModel: bills
    signal previewRequested(var args)
    color: ThemeModel.fieldLineColor
    radius: 8
    clip: true

    // The personal centre's pull.
    function refresh() { bills.refresh() }
    // Loaded when first shown, not with the personal centre.
    property bool started: false
    function start() {
        if (started || !visible) return;
        started = true;
        bills.initData();
    }
    onVisibleChanged: start()
    Component.onCompleted: start()

    OrganBillModel { id: bills }

    StateView {
        anchors.fill: parent
        model: bills
        emptyMessage: "暂无账单"
        emptyActionText: "刷新"
        onRetry: bills.initData()
        ListView {
            id: list
            objectName: "organBillList"
            anchors.fill: parent
            model: bills.list
            clip: true
            spacing: 10
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            RefreshAttachment {
                view: list
                listModel: bills
            }
            delegate: MyExpansionTile {
                id: group
                required property organBillRankInfo item
                required property int index
                width: list.width
                title: group.item.companyName
                expanded: group.item.expanded
                onExpandedChanged: bills.setExpanded(group.index, group.expanded)
                Rectangle {
                    width: group.width
                    height: grid.height + 20
                    color: ThemeModel.surfaceColor
                    Grid {
                        id: grid
                        readonly property int columnCount: bills.columns(width)
                        readonly property real cellWidth: (width - (columnCount - 1) * 10) / columnCount
                        x: 15
                        width: group.width - 30
                        columns: columnCount
                        spacing: 10
                        Repeater {
                            model: group.item.members
                            delegate: Rectangle {
                                id: cell
                                required property organBillRankItem modelData
                                objectName: "rankCell"
                                width: grid.cellWidth
                                height: 64 * grid.cellWidth / (grid.width / grid.columnCount)
                                color: "#F8F8F8"
                                radius: 4
                                Item {
                                    id: rank
                                    anchors { left: parent.left; leftMargin: 15; verticalCenter: parent.verticalCenter }
                                    width: 28; height: 28
                                    Image {
                                        anchors.fill: parent
                                        visible: cell.modelData.rankIcon !== ""
                                        sourceSize.width: 56; sourceSize.height: 56
                                        source: visible ? "qrc:/" + cell.modelData.rankIcon : ""
                                    }
                                    Text {
                                        objectName: "rankText"
                                        anchors.centerIn: parent
                                        text: cell.modelData.rankText
                                        color: ThemeModel.secondaryTextColor
                                        font.pixelSize: 15
                                        font.bold: true
                                    }
                                }
                                NetImage {
                                    id: avatar
                                    anchors { left: rank.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
                                    width: 36; height: 36
                                    address: cell.modelData.headImgUrl
                                    placeholder: "qrc:/assets/images/icon_avatar_def.png"
                                    errorSource: "qrc:/assets/images/icon_avatar_def.png"
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: {
                                            if (cell.modelData.headImgUrl !== "")
                                                root.previewRequested({ urls: [cell.modelData.headImgUrl], initialPage: 0,
                                                                        fileSuffixes: ["jpg"] });
                                        }
                                    }
                                }
                                Text {
                                    anchors { left: avatar.right; leftMargin: 10; right: amount.left; rightMargin: 10
                                              verticalCenter: parent.verticalCenter }
                                    text: cell.modelData.employeeName
                                    color: ThemeModel.strongTextColor
                                    font.pixelSize: 15
                                    elide: Text.ElideRight
                                }
                                Text {
                                    id: amount
                                    objectName: "rankAmount"
                                    anchors { right: parent.right; rightMargin: 15; verticalCenter: parent.verticalCenter }
                                    text: cell.modelData.amountText + "元"
                                    color: ThemeModel.themeColor
                                    font.pixelSize: 15
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
