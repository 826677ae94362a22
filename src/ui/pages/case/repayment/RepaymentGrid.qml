pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The plans as cards in as many columns as fit 360 wide; the next page loads at the end.
GridView {
    id: grid
    objectName: "repaymentGrid"
    required property RepaymentListModel listModel
    readonly property int columns: Math.max(1, Math.floor(width / 360))
    signal noteRequested(repaymentInfo info)

    model: grid.listModel.list
    clip: true
    cellWidth: width / columns
    cellHeight: 180
    bottomMargin: 20
    ScrollBar.vertical: ScrollBar {}
    onAtYEndChanged: if (atYEnd && count > 0
                         && grid.listModel.refreshController.footerState === RefreshController.FooterState.CanLoad)
                         grid.listModel.loadMore()
    delegate: Item {
        id: cell
        required property repaymentInfo item
        width: grid.cellWidth
        height: grid.cellHeight
        RepaymentCard {
            anchors.fill: parent
            anchors.rightMargin: 20
            anchors.bottomMargin: 20
            item: cell.item
            onTapped: info => grid.noteRequested(info)
        }
    }
}
