pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "申请历史": the user's creation and join requests as cards with their review state.
Rectangle {
    id: root
    objectName: "joinCompanyReviewListPage"
    property alias applyModel: applyModel
    // A refused creation request to edit and send again (a CompanyCreateInfo).
    signal createRequested(var info)
    radius: 8
    color: ThemeModel.surfaceColor
    clip: true

    CompanyApplyModel { id: applyModel }

    RightPanel {
        id: resultPanel
        title: "申请结果"
        component: Component { CompanyJoinReviewPage {} }
        onClosed: applyModel.refresh()
    }
    RightPanel {
        id: creationPanel
        title: "申请结果"
        component: Component { CompanyReviewDetailPage {} }
        onClosed: result => {
            if (result) root.createRequested(result);
            else applyModel.refresh();
        }
    }
    function openEntry(entry) {
        if (entry.isCreation) creationPanel.open({ createId: entry.createId });
        else resultPanel.open({ joinId: entry.joinId });
    }

    StateView {
        anchors.fill: parent
        anchors.margins: 16
        model: applyModel
        emptyMessage: "暂无数据，请先创建或加入机构"
        emptyActionText: "刷新"
        onModelReady: applyModel.initData()
        onRetry: applyModel.isEmpty ? applyModel.initData() : applyModel.refresh()
        GridView {
            id: grid
            objectName: "applyGrid"
            // Each cell carries the 20 between cards on its right: the view reaches 20 past the
            // content, so the last column's gap falls outside it.
            readonly property int columns: Math.max(1, Math.floor((width - 20) / 275))
            anchors.fill: parent
            anchors.rightMargin: -20
            model: applyModel.list
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            cellWidth: width / columns
            cellHeight: 88 + 20
            ScrollBar.vertical: ScrollBar {}
            RefreshAttachment {
                view: grid
                listModel: applyModel
            }
            delegate: Item {
                id: cell
                required property companyReviewInfo item
                width: grid.cellWidth
                height: grid.cellHeight
                Rectangle {
                    objectName: "applyCard"
                    width: cell.width - 20
                    height: 88
                    radius: 6
                    color: cardTap.pressed ? ThemeModel.hoverLightColor : ThemeModel.backgroundColor
                    border.color: ThemeModel.fieldLineColor
                    Column {
                        anchors { left: parent.left; right: arrow.left; verticalCenter: parent.verticalCenter
                                  leftMargin: 14; rightMargin: 8 }
                        spacing: 4
                        Text {
                            text: cell.item.kindText
                            color: ThemeModel.greyColor
                            font.pixelSize: 12
                        }
                        Text {
                            width: parent.width
                            text: cell.item.companyName
                            color: ThemeModel.strongTextColor
                            font.pixelSize: 14
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                        }
                        StatusButton {
                            objectName: "applyStatus"
                            text: cell.item.statusLabel
                            type: cell.item.statusType
                            fontSize: 12
                            maximumHeight: 24
                        }
                    }
                    Image {
                        id: arrow
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        width: 16; height: 16
                        sourceSize.width: 32; sourceSize.height: 32
                        source: "qrc:/assets/images/icon_arrow_right.svg"
                    }
                    // A mouse area: a panel shields it from taps inside the panel.
                    MouseArea {
                        id: cardTap
                        anchors.fill: parent
                        onClicked: root.openEntry(cell.item)
                    }
                }
            }
        }
    }
}
