pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// A list of a list page model with pull-down refresh and load-more (RefreshAttachment).
ListView {
    id: root
    required property BaseRefreshListModelBase pageModel

    model: root.pageModel.list
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    bottomMargin: refresh.footerHeight
    ScrollBar.vertical: ScrollBar {}

    RefreshAttachment {
        id: refresh
        view: root
        pageModel: root.pageModel
    }
}
