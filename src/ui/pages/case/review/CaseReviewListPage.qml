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

    function openReview(id) {
        DialogHelper.showRightWindow(detailComponent, "审核详情", 2.2, { reviewId: id },
                                     function() { listModel.keywordReload() });
    }
    Component { id: detailComponent; CaseReviewDetailPage {} }

    CaseReviewFilterToolbar {
        id: toolbar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 44
        listModel: listModel
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: toolbar.bottom; bottom: parent.bottom }

        Text {
            objectName: "reviewPullText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            visible: grid.dragging && grid.contentY < grid.originY - grid.topMargin
                     || listModel.refreshController.headerState === RefreshController.HeaderState.Refreshing
            color: ThemeModel.greyColor
            font.pixelSize: 13
            text: listModel.refreshController.headerState === RefreshController.HeaderState.Refreshing ? "正在刷新..."
                : grid.pulledFar ? "释放立即刷新" : "下拉刷新"
        }

        GridView {
            id: grid
            objectName: "reviewGrid"
            readonly property int columns: Math.max(1, Math.floor(grid.width / (270 + 20)))
            readonly property bool pulledFar: grid.contentY < grid.originY - grid.topMargin - 64
            anchors { fill: parent; leftMargin: 20 }
            visible: !listModel.isError && !listModel.isEmpty
            topMargin: 20
            bottomMargin: 44
            cellWidth: grid.width / grid.columns
            cellHeight: 78 + 20
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            model: listModel.list

            onDragEnded: if (grid.pulledFar) listModel.keywordReload()
            onAtYEndChanged: grid.maybeLoadMore()
            onCountChanged: grid.maybeLoadMore()
            function maybeLoadMore() {
                if (grid.atYEnd && grid.count > 0
                        && listModel.refreshController.footerState === RefreshController.FooterState.CanLoad)
                    listModel.loadMore();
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

        Text {
            objectName: "reviewFooterText"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
            visible: grid.visible && grid.atYEnd && grid.contentHeight > grid.height - grid.bottomMargin
            color: ThemeModel.greyColor
            font.pixelSize: 13
            text: {
                switch (listModel.refreshController.footerState) {
                case RefreshController.FooterState.Loading: return "加载中...";
                case RefreshController.FooterState.NoMore: return "没有更多数据了";
                case RefreshController.FooterState.Failed: return "加载失败，点击重试";
                default: return "上拉加载更多";
                }
            }
            TapHandler {
                enabled: listModel.refreshController.footerState === RefreshController.FooterState.Failed
                onTapped: listModel.loadMore()
            }
        }

        ViewStateErrorWidget {
            visible: listModel.isError
            errorType: listModel.errorType
            title: listModel.errorTitle
            onRetry: listModel.keywordReload()
        }
        ViewStateEmptyWidget {
            objectName: "reviewEmpty"
            visible: listModel.isEmpty
            buttonText: "刷新"
            onAction: listModel.keywordReload()
        }
    }
}
