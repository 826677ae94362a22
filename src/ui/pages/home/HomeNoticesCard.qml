pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// "消息通知": the latest notices; the header leads to the message tab.
Rectangle {
    id: root
    required property HomeModel model
    signal detailsRequested()

    radius: 10
    color: ThemeModel.surfaceColor

    Item {
        id: header
        objectName: "noticesHeader"
        width: parent.width
        height: 58
        Text {
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            text: "消息通知"
            color: ThemeModel.strongTextColor
            font.pixelSize: 16
            font.bold: true
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "详情"
                color: ThemeModel.greyColor
                font.pixelSize: 14
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16
                source: "qrc:/assets/images/icon_arrow_right.svg"
                sourceSize.width: 32
                sourceSize.height: 32
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: root.detailsRequested() }
    }

    Column {
        objectName: "noNotices"
        visible: root.model.notices.length === 0
        anchors.centerIn: parent
        anchors.verticalCenterOffset: header.height / 2
        spacing: 8
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96; height: 72
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/暂无通知.svg"
            sourceSize.width: 192
            sourceSize.height: 144
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无通知"
            color: ThemeModel.greyColor
            font.pixelSize: 14
        }
    }

    Column {
        anchors { top: header.bottom; left: parent.left; right: parent.right
                  leftMargin: 20; rightMargin: 20 }
        spacing: 12
        clip: true
        Repeater {
            model: root.model.notices
            delegate: Row {
                id: notice
                required property var modelData
                required property int index
                objectName: "notice" + index
                width: parent.width
                spacing: 10
                Rectangle {
                    id: tag
                    width: Math.min(tagText.implicitWidth + 12, 110)
                    height: 22
                    radius: 3
                    color: "#1AF51B1B"
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        id: tagText
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, 98)
                        text: notice.modelData.tag
                        elide: Text.ElideRight
                        color: "#F51B1B"
                        font.pixelSize: 12
                    }
                }
                Text {
                    width: parent.width - tag.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    text: notice.modelData.title
                    elide: Text.ElideRight
                    color: ThemeModel.greyColor
                    font.pixelSize: 14
                }
            }
        }
    }
}
