pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "案件信息": the figures, the agreement, the debtor, the creditor and the mediation record.
Flickable {
    id: view
    required property ExternalMediationInfoModel pageModel
    signal previewRequested(var arguments)

    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    component SectionTitle: Text {
        color: ThemeModel.strongTextColor
        font.pixelSize: 15
        font.bold: true
    }

    Column {
        id: column
        x: 20
        y: 16
        width: view.width - 40
        spacing: 12

        SectionTitle { text: "基本信息" }
        CaseCellGrid { width: parent.width; cells: view.pageModel.basicCells }
        HDivider {}

        Column {
            width: parent.width
            spacing: 12
            visible: view.pageModel.showAgreement
            SectionTitle { text: "还款协议" }
            CaseCellGrid { width: parent.width; cells: view.pageModel.agreementCells }
            Text {
                text: "司法公证："
                color: ThemeModel.secondaryTextColor
                font.pixelSize: 13
            }
            FileListReviewWidget {
                objectName: "agreementFiles"
                width: parent.width
                files: view.pageModel.annexes
                onPreviewRequested: args => view.previewRequested(args)
            }
            HDivider {}
        }

        SectionTitle { text: "债务方信息" }
        CaseCellGrid { width: parent.width; cells: view.pageModel.debtorCells }
        HDivider {}

        SectionTitle { text: "债权方信息" }
        CaseCellGrid { width: parent.width; cells: view.pageModel.creditorCells }
        HDivider {}

        Row {
            width: parent.width
            spacing: 8
            Text {
                text: "调解记录："
                color: ThemeModel.secondaryTextColor
                font.pixelSize: 13
            }
            Text {
                objectName: "recordText"
                width: parent.width - 80
                text: view.pageModel.recordText
                color: ThemeModel.strongTextColor
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
    }
}
