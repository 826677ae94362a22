import QtQuick
import QtQuick.Controls
import Kestrelmed

// The case opened from a list; its full detail comes with the detail page.
Page {
    id: root
    objectName: "externalMediationDetailPage"
    property externalMediationInfo info

    background: Rectangle { color: ThemeModel.fieldLineColor }
    header: MyAppBar { title: "案件详情" }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 20
        radius: 5
        color: ThemeModel.surfaceColor
        Column {
            x: 24
            y: 20
            spacing: 14
            Repeater {
                model: [
                    ["案件编号", root.info.caseNo],
                    ["债务方", root.info.debtorName],
                    ["管辖地址", root.info.debtorDomicileArea],
                    ["调解金额(元)", root.info.delegationAmountText],
                    ["调解员", root.info.mediator],
                    ["案件状态", root.info.statusDescription]
                ]
                delegate: Row {
                    required property var modelData
                    spacing: 16
                    Text {
                        width: 100
                        text: parent.modelData[0]
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 14
                    }
                    Text {
                        text: parent.modelData[1]
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 14
                    }
                }
            }
        }
    }
}
