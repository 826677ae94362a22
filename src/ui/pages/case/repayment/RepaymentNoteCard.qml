pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// A white card of the repayment note: a title with a status label, then title–value rows;
// a repayment record adds the row of its proof.
Rectangle {
    id: card
    property string title: ""
    property string statusLabel: ""
    property color statusColor: ThemeModel.greyColor
    property real badgeWidth: 56
    property var rows: []
    property bool proofRow: false
    property bool hasProof: false
    signal proofTapped()

    height: column.implicitHeight + 24
    radius: 6
    color: ThemeModel.surfaceColor

    Column {
        id: column
        x: 16
        y: 12
        width: card.width - 32
        spacing: 10
        Item {
            width: parent.width
            height: 24
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: card.title
                color: ThemeModel.strongTextColor
                font.pixelSize: 15
                font.bold: true
            }
            Rectangle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.statusLabel !== ""
                width: card.badgeWidth
                height: 22
                radius: 12
                color: Qt.rgba(card.statusColor.r, card.statusColor.g, card.statusColor.b, 64 / 255)
                Text {
                    anchors.centerIn: parent
                    text: card.statusLabel
                    color: card.statusColor
                    font.pixelSize: 11
                }
            }
        }
        Repeater {
            model: card.rows
            delegate: Item {
                id: row
                required property var modelData
                width: column.width
                height: 22
                Text {
                    text: row.modelData.title
                    color: row.modelData.red ? ThemeModel.themeColor : ThemeModel.greyColor
                    font.pixelSize: 13
                }
                Text {
                    anchors.right: parent.right
                    text: row.modelData.content
                    color: row.modelData.red ? ThemeModel.themeColor : ThemeModel.strongTextColor
                    font.pixelSize: 13
                }
            }
        }
        Item {
            visible: card.proofRow
            width: parent.width
            height: 22
            Text {
                text: "收款（结清）证明"
                color: ThemeModel.greyColor
                font.pixelSize: 13
            }
            Text {
                objectName: "proofLink"
                anchors.right: parent.right
                text: card.hasProof ? "结清证明" : "无"
                color: card.hasProof ? ThemeModel.themeColor : ThemeModel.strongTextColor
                font.pixelSize: 13
                TapHandler {
                    enabled: card.hasProof
                    onTapped: card.proofTapped()
                }
            }
        }
    }
}
