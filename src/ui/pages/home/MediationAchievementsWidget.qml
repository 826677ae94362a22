pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Kestrelmed

// The acceptance ring and the three amounts of the home tab.
Rectangle {
    id: root
    required property HomeModel model
    readonly property color accent: "#F51B1B"

    implicitHeight: upper.height + lower.height
    radius: 10
    color: ThemeModel.surfaceColor
    clip: true

    Rectangle {
        id: upper
        width: parent.width
        height: 140
        radius: root.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#FDEBD8" }
            GradientStop { position: 1; color: "#FFF9F2" }
        }

        Item {
            id: ring
            objectName: "acceptanceRing"
            readonly property real share: Math.max(0, Math.min(1, root.model.acceptanceShare))
            x: 32
            anchors.verticalCenter: parent.verticalCenter
            width: 96; height: 96

            Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    strokeColor: "#F6D9C4"
                    strokeWidth: 9
                    fillColor: "transparent"
                    PathAngleArc {
                        centerX: 48; centerY: 48; radiusX: 42; radiusY: 42
                        startAngle: 0; sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeColor: ring.share > 0 ? root.accent : "transparent"
                    strokeWidth: 9
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: 48; centerY: 48; radiusX: 42; radiusY: 42
                        startAngle: -90; sweepAngle: 360 * ring.share
                    }
                }
            }
            Text {
                objectName: "acceptanceText"
                anchors.centerIn: parent
                text: root.model.acceptanceText
                color: root.accent
                font.pixelSize: 20
                font.bold: true
            }
        }

        Column {
            anchors.left: ring.right
            anchors.leftMargin: 28
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Text {
                objectName: "acceptedText"
                width: parent.width
                text: root.model.acceptedText
                color: ThemeModel.strongTextColor
                font.pixelSize: 18
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                objectName: "receivedText"
                width: parent.width
                text: root.model.receivedText
                color: ThemeModel.greyColor
                font.pixelSize: 14
                elide: Text.ElideRight
            }
        }
    }

    RowLayout {
        id: lower
        anchors.top: upper.bottom
        width: parent.width
        height: 96
        spacing: 0

        Repeater {
            model: [
                { label: "调解金额", value: root.model.mediationAmountText },
                { label: "履约金额", value: root.model.repaymentAmountText },
                { label: "调解成功率", value: root.model.successRateText }
            ]
            delegate: Item {
                id: column
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1

                Rectangle {
                    visible: column.index > 0
                    width: 1; height: 36
                    anchors.verticalCenter: parent.verticalCenter
                    color: ThemeModel.dividerColor
                }
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 24
                    spacing: 8
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: column.modelData.label
                        color: ThemeModel.greyColor
                        font.pixelSize: 14
                    }
                    Text {
                        objectName: "achievement" + column.index
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: column.modelData.value
                        color: root.accent
                        font.pixelSize: 22
                        font.bold: true
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                    }
                }
            }
        }
    }
}
