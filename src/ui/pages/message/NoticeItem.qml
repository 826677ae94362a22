import QtQuick
import QtQuick.Layouts
import Kestrelmed

// One service notice: time and date, the shown title above the content line, and for a
// join request the "查看详情" button.
Item {
    id: root
    required property messageInfo item
    signal detailRequested(var companyId)

    implicitHeight: row.implicitHeight + 24 + divider.height

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors { leftMargin: 15; rightMargin: 15; topMargin: 12 }
        spacing: 0

        Column {
            visible: root.item.hasCreateTime
            Layout.alignment: Qt.AlignVCenter
            Layout.rightMargin: 25
            spacing: 2
            Text {
                objectName: "noticeTime"
                text: root.item.timeText
                color: ThemeModel.strongTextColor
                font.pixelSize: 12
            }
            Text {
                objectName: "noticeDate"
                text: root.item.dateText
                color: ThemeModel.greyColor
                font.pixelSize: 10
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
            Text {
                objectName: "noticeTitle"
                width: parent.width
                text: root.item.title
                color: ThemeModel.themeColor
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "noticeContent"
                width: parent.width
                text: root.item.contentText
                color: ThemeModel.greyColor
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }
        Rectangle {
            objectName: "noticeDetailButton"
            visible: root.item.isUserJoinApply
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: 12
            implicitWidth: detailText.implicitWidth + 24
            implicitHeight: detailText.implicitHeight + 10
            radius: 16
            color: detailArea.pressed ? ThemeModel.themeTintColor : ThemeModel.surfaceColor
            border.width: 1
            border.color: ThemeModel.themeColor
            Text {
                id: detailText
                anchors.centerIn: parent
                text: "查看详情"
                color: ThemeModel.themeColor
                font.pixelSize: 12
            }
            MouseArea {
                id: detailArea
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.detailRequested(root.item.companyId)
            }
        }
    }
    Rectangle {
        id: divider
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 0.8
        color: ThemeModel.fieldLineColor
    }
}
