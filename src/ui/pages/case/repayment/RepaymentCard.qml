pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// One repayment plan: the debtor, the figures and the status tag in the corner.
Rectangle {
    id: card
    required property repaymentInfo item
    signal tapped(repaymentInfo info)

    radius: 6
    color: ThemeModel.surfaceColor

    Column {
        id: lines
        x: 16
        y: 14
        width: card.width - 32
        spacing: 6
        Text {
            width: parent.width - 56
            text: "债务人：" + card.item.debtorName
            color: ThemeModel.strongTextColor
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        Repeater {
            model: card.item.cardLines
            delegate: Text {
                required property var modelData
                // Not parent: a delegate has none while it is being built.
                width: lines.width
                text: modelData.title + "：" + modelData.content
                color: ThemeModel.greyColor
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
    }
    // Rounded top-right and bottom-left only.
    Item {
        objectName: "statusTag"
        anchors.right: parent.right
        anchors.top: parent.top
        width: 48
        height: 20
        visible: card.item.statusLabel !== ""
        clip: true
        Rectangle {
            x: 0
            y: -6
            width: 54
            height: 26
            radius: 6
            color: card.item.statusColor
        }
        Rectangle {
            x: 0
            y: 0
            width: 6
            height: 6
            color: card.item.statusColor
        }
        Rectangle {
            x: 42
            y: 14
            width: 6
            height: 6
            color: card.item.statusColor
        }
        Text {
            anchors.centerIn: parent
            text: card.item.statusLabel
            color: ThemeModel.surfaceColor
            font.pixelSize: 10
        }
    }
    TapHandler { onTapped: card.tapped(card.item) }
}
