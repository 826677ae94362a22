pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The note: the plan's figures, then one card per registered repayment.
Flickable {
    id: note
    required property RepaymentNoteModel noteModel
    signal previewRequested(var arguments)

    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Column {
        id: column
        x: 16
        y: 16
        width: note.width - 32
        spacing: 12
        RepaymentNoteCard {
            objectName: "noteCard"
            width: parent.width
            title: "还款单"
            statusLabel: note.noteModel.info.statusLabel
            statusColor: note.noteModel.info.statusColor
            badgeWidth: 56
            rows: note.noteModel.info.noteRows
        }
        Item {
            width: parent.width
            height: 24
            HDivider { anchors.verticalCenter: parent.verticalCenter; color: ThemeModel.hairlineColor }
            Rectangle {
                anchors.centerIn: parent
                width: recordsTitle.implicitWidth + 16
                height: parent.height
                color: ThemeModel.fieldLineColor
                Text {
                    id: recordsTitle
                    anchors.centerIn: parent
                    text: "还款记录"
                    color: ThemeModel.greyColor
                    font.pixelSize: 13
                }
            }
        }
        Repeater {
            model: note.noteModel.info.recordCards
            delegate: RepaymentNoteCard {
                id: record
                required property var modelData
                objectName: "recordCard"
                width: column.width
                title: "还款记录"
                statusLabel: record.modelData.statusLabel
                statusColor: record.modelData.statusColor
                badgeWidth: 72
                rows: [{ title: "还款金额", content: record.modelData.amount, red: false },
                       { title: "还款时间", content: record.modelData.date, red: false }]
                proofRow: true
                hasProof: record.modelData.hasProof
                onProofTapped: note.previewRequested(record.modelData.proof)
            }
        }
    }
}
