pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The state of a join or creation request: title, waiting time or decision line, picture,
// and the reason card of a refusal.
Column {
    id: root
    property string title: ""
    property bool waiting: false
    property string createTime: ""
    property string detailLine: ""
    property string picture: ""
    property bool rejected: false
    property string reason: ""

    width: parent ? parent.width : 0

    CardWidget {
        Item {
            width: parent.width
            height: 92 + 16
            Column {
                anchors { left: parent.left; right: picture.left; verticalCenter: parent.verticalCenter }
                spacing: 10
                Text {
                    objectName: "reviewTitle"
                    text: root.title
                    color: ThemeModel.strongTextColor
                    font.pixelSize: 18
                    font.bold: true
                }
                TimerText {
                    objectName: "waitingTime"
                    visible: root.waiting
                    prefix: "等待时间："
                    date: root.createTime
                    font.pixelSize: 13
                }
                Text {
                    objectName: "reviewDetail"
                    visible: !root.waiting
                    text: root.detailLine
                    color: ThemeModel.secondaryTextColor
                    font.pixelSize: 13
                }
            }
            Image {
                id: picture
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 92; height: 92
                sourceSize.width: 184; sourceSize.height: 184
                source: root.picture
            }
        }
    }
    CardWidget {
        objectName: "reasonCard"
        visible: root.rejected
        Column {
            width: parent.width
            spacing: 8
            Text {
                text: "原因"
                color: ThemeModel.strongTextColor
                font.pixelSize: 15
                font.bold: true
            }
            Text {
                objectName: "reasonText"
                width: parent.width
                text: root.reason
                color: ThemeModel.textColor
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
    }
}
