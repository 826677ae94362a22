pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The submitted updates under the case tab's "提交更新": the status toolbar, then the cards
// in as many columns as fit 270 wide. The cards stay while a reload runs (no busy page).
Rectangle {
    id: root
    objectName: "caseReviewList"
    // The list loads once it has been shown, and again each time it is shown.
    property bool shown: true
    property bool current: true
    // The case page's search box.
    property string keyword: ""
    property alias listModel: listModel
    // The case page should empty its search box.
    signal clearSearch()

    color: ThemeModel.fieldLineColor

    CaseReviewListModel {
        id: listModel
        searchText: root.keyword
        active: root.shown && root.current && root.visible
        onClearSearchRequested: root.clearSearch()
        onOpenRequested: id => root.openReview(id)
    }

    // The list reloads whenever the review closes.
    RightPanel {
        id: reviewPanel
        title: "审核详情"
        widthFactor: 2.2
        component: Component { CaseReviewDetailPage {} }
        onClosed: listModel.keywordReload()
    }
    function openReview(id) {
        reviewPanel.open({ reviewId: id });
    }

    CaseReviewFilterToolbar {
        id: toolbar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 44
        listModel: listModel
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: toolbar.bottom; bottom: parent.bottom }
        model: listModel
        emptyActionText: "刷新"
        onRetry: listModel.keywordReload()

        GridView {
            id: grid
            objectName: "reviewGrid"
            readonly property int columns: Math.max(1, Math.floor(grid.width / (270 + 20)))
            anchors { fill: parent; leftMargin: 20 }
            topMargin: 20
            bottomMargin: refresh.footerHeight
            cellWidth: grid.width / grid.columns
            cellHeight: 78 + 20
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            model: listModel.list
            RefreshAttachment {
                id: refresh
                view: grid
                pageModel: listModel
            }

            delegate: Rectangle {
                id: card
                required property caseReviewItemData item
                required property int index
                objectName: "reviewCard" + card.index
                width: grid.cellWidth - 20
                height: 78
                radius: 8
                color: ThemeModel.surfaceColor

                Column {
                    anchors { left: parent.left; leftMargin: 16; right: status.left; rightMargin: 12
                              verticalCenter: parent.verticalCenter }
                    spacing: 10
                    Row {
                        width: parent.width
                        Text {
                            id: debtorLabel
                            text: "债务人："
                            color: ThemeModel.greyColor
                            font.pixelSize: 13
                        }
                        Text {
                            objectName: "reviewDebtor"
                            width: parent.width - debtorLabel.width
                            text: card.item.debtorName
                            color: ThemeModel.strongTextColor
                            font.pixelSize: 13
                            elide: Text.ElideRight
                        }
                    }
                    Row {
                        width: parent.width
                        Text {
                            id: kindLabel
                            text: "提交类型："
                            color: ThemeModel.greyColor
                            font.pixelSize: 13
                        }
                        Text {
                            objectName: "reviewKind"
                            width: parent.width - kindLabel.width
                            text: card.item.submitKind
                            color: ThemeModel.strongTextColor
                            font.pixelSize: 13
                            elide: Text.ElideRight
                        }
                    }
                }
                StatusButton {
                    id: status
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    visible: card.item.hasStatus
                    text: card.item.statusLabel
                    type: card.item.statusType
                    minimumWidth: 70
                }
                TapHandler { onTapped: listModel.openReview(card.item) }
            }
        }
    }
}
