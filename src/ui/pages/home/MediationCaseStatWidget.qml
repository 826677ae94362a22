pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// "我的案件": one row per case status; a tap asks for the case tab on that status.
Rectangle {
    id: root
    required property HomeModel model
    signal statusChosen(string status)

    implicitHeight: column.implicitHeight + 40
    radius: 10
    color: ThemeModel.surfaceColor

    Column {
        id: column
        x: 20; y: 20
        width: parent.width - 40
        spacing: 18

        Text {
            text: "我的案件"
            color: ThemeModel.strongTextColor
            font.pixelSize: 16
            font.bold: true
        }

        Repeater {
            model: root.model.caseStats
            delegate: Item {
                id: row
                required property var modelData
                required property int index
                objectName: "caseStat" + index
                width: column.width
                height: 56

                Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: 4
                    anchors.leftMargin: 4
                    radius: 8
                    color: hover.hovered ? ThemeModel.hoverLightColor : "#F6F7F9"

                    Row {
                        anchors.fill: parent
                        Text {
                            width: parent.width / 2
                            height: parent.height
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: row.modelData.label
                            color: ThemeModel.greyColor
                            font.pixelSize: 15
                        }
                        Text {
                            objectName: "caseStatCount"
                            width: parent.width / 2
                            height: parent.height
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: row.modelData.count
                            color: ThemeModel.strongTextColor
                            font.pixelSize: 17
                            font.bold: true
                        }
                    }
                }
                // The dot over the box's corner, glowing in its colour.
                Rectangle {
                    width: 16; height: 16; radius: 8
                    color: row.modelData.color
                    opacity: 0.25
                }
                Rectangle {
                    x: 3.5; y: 3.5
                    width: 9; height: 9; radius: 4.5
                    color: row.modelData.color
                }
                HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: root.statusChosen(row.modelData.status) }
            }
        }
    }
}
