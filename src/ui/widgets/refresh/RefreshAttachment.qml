pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// Pull-to-refresh and load-more for a ListView, GridView or TableView of a list page model,
// or the pull alone for an unpaged list model or a page model with refresh() and
// refreshFinished() (RefreshTracker does the work). Declared inside the view (or beside it), it lies over the
// view: the pull text at the top, the load-more text right under the last row, in room the
// view leaves with a bottomMargin of at least footerHeight.
Item {
    id: root
    required property Flickable view
    // A paged list (pull and load-more), or an unpaged one (the pull only).
    property BaseRefreshListModelBase pageModel: null
    property BaseListModelBase listModel: null
    property BaseModel pullModel: null
    readonly property real footerHeight: 44
    readonly property alias tracker: tracker
    // A pull has started a reload.
    signal pulled()

    parent: root.view
    anchors.fill: parent
    z: 2

    RefreshTracker {
        id: tracker
        view: root.view
        pageModel: root.pageModel
        listModel: root.listModel
        pullModel: root.pullModel
        onPulled: root.pulled()
    }

    Rectangle {
        objectName: "refreshHeader"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: headerText.implicitWidth + 24
        height: 28
        radius: 14
        color: ThemeModel.surfaceColor
        visible: tracker.headerShown
        Text {
            id: headerText
            objectName: "refreshHeaderText"
            anchors.centerIn: parent
            color: ThemeModel.greyColor
            font.pixelSize: 13
            text: tracker.headerText
        }
    }

    Item {
        objectName: "loadMoreFooter"
        width: parent.width
        height: root.footerHeight
        // Right under the last row, wherever the view is scrolled.
        y: root.view.originY + root.view.contentHeight - root.view.contentY
        visible: tracker.footerShown
        Text {
            objectName: "loadMoreFooterText"
            anchors.centerIn: parent
            color: ThemeModel.greyColor
            font.pixelSize: 13
            text: tracker.footerText
        }
        TapHandler {
            enabled: tracker.footerTappable
            onTapped: tracker.tapFooter()
        }
    }
}
