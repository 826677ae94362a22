pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kestrelmed

// "我的账单": the withdrawable amount with "立即提现", then what is under review and what was
// withdrawn.
Rectangle {
    id: root
    required property MineModel model
    signal cashOutRequested()
    signal inReviewRequested()
    signal withdrawnRequested()

    radius: 10
    color: ThemeModel.surfaceColor

    Text {
        id: title
        x: 20; y: 20
        text: "我的账单"
        color: ThemeModel.strongTextColor
        font.pixelSize: 16
        font.bold: true
    }

    Rectangle {
        id: panel
        anchors { left: parent.left; right: parent.right; top: title.bottom
                  leftMargin: 20; rightMargin: 20; topMargin: 14 }
        height: 100
        radius: 10
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#F51B1B" }
            GradientStop { position: 1; color: "#FF6A4D" }
        }
        AnimatedNumWidget {
            id: amount
            format: AnimatedNumWidget.Amount
            target: root.model.withdrawable
        }
        Column {
            anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
            spacing: 8
            Text {
                text: "可提现金额"
                color: "#FFFFFF"
                opacity: 0.9
                font.pixelSize: 13
            }
            Text {
                objectName: "withdrawableAmount"
                text: amount.text
                color: "#FFFFFF"
                font.pixelSize: 28
                font.bold: true
            }
        }
        Rectangle {
            objectName: "cashOutButton"
            anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
            width: 96; height: 34
            radius: 17
            color: "#FFFFFF"
            Text {
                anchors.centerIn: parent
                text: "立即提现"
                color: ThemeModel.themeColor
                font.pixelSize: 14
                font.bold: true
            }
            MouseArea { anchors.fill: parent; onClicked: root.cashOutRequested() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }

    RowLayout {
        anchors { left: parent.left; right: parent.right; top: panel.bottom; bottom: parent.bottom
                  leftMargin: 20; rightMargin: 20; topMargin: 14; bottomMargin: 20 }
        spacing: 14
        Repeater {
            model: [
                { label: "审核中", value: root.model.inReviewText + "元", name: "inReviewAmount" },
                { label: "累计提现", value: root.model.withdrawnText + "元", name: "withdrawnAmount" }
            ]
            delegate: Rectangle {
                id: tile
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                radius: 8
                color: ThemeModel.fieldLineColor
                Column {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    Text {
                        text: tile.modelData.label
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 13
                    }
                    Text {
                        objectName: tile.modelData.name
                        text: tile.modelData.value
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 17
                        font.bold: true
                    }
                }
                Image {
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    width: 14; height: 14
                    sourceSize.width: 28; sourceSize.height: 28
                    source: "qrc:/assets/images/icon_arrow_right.svg"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (tile.index === 0) root.inReviewRequested();
                        else root.withdrawnRequested();
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
