import QtQuick
import QtQuick.Controls
import Kestrelmed

// A list with a pull-down header (refresh) and a load-more footer, driven by a list page
// model's refresh controller. The footer hides while the list does not fill the view.
ListView {
    id: root
    required property BaseRefreshListModelBase pageModel
    readonly property RefreshController controller: pageModel.refreshController
    readonly property real pullThreshold: 64
    readonly property bool pulledFar: contentY < originY - pullThreshold
    readonly property real footerHeight: 44
    // The footer keeps its height, so whether the rows fill the view does not feed back on it.
    readonly property bool fillsView: contentHeight - footerHeight > height

    signal refreshRequested()
    signal loadMoreRequested()

    model: pageModel.list
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    ScrollBar.vertical: ScrollBar {}

    onRefreshRequested: pageModel.refresh(false)
    onLoadMoreRequested: pageModel.loadMore()

    onDragEnded: if (pulledFar) root.refreshRequested()
    onAtYEndChanged: maybeLoadMore()
    onCountChanged: maybeLoadMore()

    function maybeLoadMore() {
        if (atYEnd && fillsView && controller.footerState === RefreshController.FooterState.CanLoad)
            root.loadMoreRequested();
    }

    header: Item {
        width: root.width
        height: headerText.visible ? 40 : 0
        Text {
            id: headerText
            objectName: "refreshHeaderText"
            anchors.centerIn: parent
            visible: root.dragging && root.contentY < root.originY
                     || root.controller.headerState === RefreshController.HeaderState.Refreshing
            color: ThemeModel.greyColor
            font.pixelSize: 13
            text: root.controller.headerState === RefreshController.HeaderState.Refreshing ? "正在刷新..."
                : root.pulledFar ? "释放立即刷新" : "下拉刷新"
        }
    }

    footer: Item {
        width: root.width
        height: root.footerHeight
        Text {
            objectName: "loadMoreFooterText"
            visible: root.fillsView
            anchors.centerIn: parent
            color: ThemeModel.greyColor
            font.pixelSize: 13
            text: {
                switch (root.controller.footerState) {
                case RefreshController.FooterState.Loading: return "加载中...";
                case RefreshController.FooterState.NoMore: return "没有更多数据了";
                case RefreshController.FooterState.Failed: return "加载失败，点击重试";
                default: return "上拉加载更多";
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.fillsView && (root.controller.footerState === RefreshController.FooterState.Failed
                     || root.controller.footerState === RefreshController.FooterState.CanLoad)
            onClicked: root.loadMoreRequested()
        }
    }
}
