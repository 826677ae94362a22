pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The plans as cards in as many columns as fit 360 wide; pulled down it loads page 1 again,
// at the end the next page.
GridView {
    id: grid
    objectName: "repaymentGrid"
    required property RepaymentListModel listModel
    readonly property int columns: Math.max(1, Math.floor(width / 360))
    signal noteRequested(repaymentInfo info)
    signal pulled()

    model: grid.listModel.list
    clip: true
    cellWidth: grid.width / grid.columns
    cellHeight: 180
    boundsBehavior: Flickable.DragOverBounds
    bottomMargin: refresh.footerHeight
    ScrollBar.vertical: ScrollBar {}
    RefreshAttachment {
        id: refresh
        view: grid
        pageModel: grid.listModel
        onPulled: grid.pulled()
    }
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
