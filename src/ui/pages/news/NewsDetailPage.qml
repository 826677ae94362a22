import QtQuick
import QtQuick.Controls
import Kestrelmed

// The item chosen on the news page: title, date and counts, the body, and the like button.
Item {
    id: root
    objectName: "newsDetail"
    property alias detailModel: detailModel

    function setInfo(item) { detailModel.setInfo(item) }

    InformationModel { id: detailModel }

    Flickable {
        id: scroll
        visible: detailModel.hasInfo
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: likeBar.top }
        contentHeight: body.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            x: 40; y: 32
            width: scroll.width - 80
            spacing: 14
            Text {
                objectName: "newsTitle"
                width: parent.width
                text: detailModel.info.title
                wrapMode: Text.Wrap
                color: ThemeModel.strongTextColor
                font.pixelSize: 22
                font.bold: true
            }
            Text {
                objectName: "newsDetailLine"
                width: parent.width
                text: detailModel.info.detailLine
                color: ThemeModel.greyColor
                font.pixelSize: 13
            }
            Rectangle { width: parent.width; height: 1; color: ThemeModel.dividerColor }
            Text {
                objectName: "newsContent"
                width: parent.width
                textFormat: Text.RichText
                text: detailModel.info.safeContent
                wrapMode: Text.Wrap
                color: ThemeModel.textColor
                font.pixelSize: 15
                lineHeight: 1.3
                onLinkActivated: link => detailModel.openLink(link)
                HoverHandler {
                    cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }
    }

    Item {
        id: likeBar
        visible: detailModel.hasInfo
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 72
        Rectangle { width: parent.width; height: 1; color: ThemeModel.dividerColor }

        Item {
            anchors.centerIn: parent
            width: 44; height: 44
            Image {
                id: likeIcon
                objectName: "likeButton"
                anchors.centerIn: parent
                width: 30; height: 30
                visible: !detailModel.actionRunning
                opacity: visible ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 50 } }
                source: detailModel.info.isLike ? "qrc:/assets/images/icon_praise_red.svg"
                                                : "qrc:/assets/images/icon_praise.svg"
                sourceSize.width: 60
                sourceSize.height: 60
            }
            BusyIndicator {
                anchors.centerIn: parent
                width: 30; height: 30
                visible: detailModel.actionRunning
                running: visible
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: detailModel.praise() }
        }
    }
}
