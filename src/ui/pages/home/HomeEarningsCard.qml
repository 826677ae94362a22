pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kestrelmed

// "收益统计": this month's and the accumulated allowance on a raised red box.
Rectangle {
    id: root
    required property HomeModel model

    radius: 10
    color: ThemeModel.surfaceColor

    Text {
        id: title
        x: 20; y: 20
        text: "收益统计"
        color: ThemeModel.strongTextColor
        font.pixelSize: 16
        font.bold: true
    }

    Rectangle {
        id: box
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom
                  leftMargin: 20; rightMargin: 20; topMargin: 18; bottomMargin: 24 }
        radius: 10
        color: "#F51B1B"
        // Raised: a soft red shadow under it.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 6
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            anchors.bottomMargin: -6
            radius: parent.radius
            color: "#F51B1B"
            opacity: 0.2
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0
            Repeater {
                model: [
                    { label: "本月补贴额", amount: root.model.allowance },
                    { label: "累计补贴额", amount: root.model.totalAllowance }
                ]
                delegate: Item {
                    id: cell
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1

                    Rectangle {
                        visible: cell.index > 0
                        width: 1; height: 28
                        anchors.verticalCenter: parent.verticalCenter
                        color: "#FFFFFF"
                        opacity: 0.6
                    }
                    AnimatedNumWidget {
                        id: number
                        format: AnimatedNumWidget.Amount
                        target: cell.modelData.amount
                    }
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 24
                        spacing: 10
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: cell.modelData.label
                            color: "#FFFFFF"
                            opacity: 0.9
                            font.pixelSize: 14
                        }
                        Text {
                            objectName: "allowance" + cell.index
                            width: parent.width
                            height: 28
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: number.text
                            color: "#FFFFFF"
                            font.pixelSize: 20
                            font.bold: true
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 12
                        }
                    }
                }
            }
        }
    }
}
