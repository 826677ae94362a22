pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "补贴规则": one card per allowed subsidy node with its tiers.
Flickable {
    id: view
    required property ExternalMediationInfoModel pageModel

    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: 20
        y: 16
        width: view.width - 40
        spacing: 12
        Repeater {
            model: view.pageModel.ruleCards
            delegate: Rectangle {
                id: ruleCard
                required property var modelData
                objectName: "ruleCard"
                width: column.width
                height: lines.implicitHeight + 24
                radius: 6
                color: ThemeModel.fieldLineColor
                Column {
                    id: lines
                    x: 16
                    y: 12
                    spacing: 8
                    Text {
                        text: "补贴节点：" + ruleCard.modelData.node
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 13
                    }
                    Text {
                        text: "补贴规则："
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 13
                    }
                    Repeater {
                        model: ruleCard.modelData.lines
                        delegate: Text {
                            required property string modelData
                            text: modelData
                            color: ThemeModel.secondaryTextColor
                            font.pixelSize: 13
                        }
                    }
                }
            }
        }
    }
}
