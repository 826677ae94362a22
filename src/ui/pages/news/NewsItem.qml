import QtQuick
import Kestrelmed

// One row of a news list: the title over the date, reads and likes; the cover on the right
// opens the big picture.
Item {
    id: root
    required property informationInfo item
    required property int index
    property bool chosen: false
    signal tapped()
    signal coverTapped()

    implicitHeight: 110

    Rectangle {
        anchors.fill: parent
        color: root.chosen ? ThemeModel.selectedEntryColor
             : hover.hovered ? ThemeModel.hoverLightColor : "transparent"
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: root.tapped() }

    Column {
        anchors { left: parent.left; right: cover.visible ? cover.left : parent.right
                  top: parent.top; leftMargin: 16; rightMargin: 12; topMargin: 14 }
        spacing: 25
        Text {
            width: parent.width
            height: 40
            text: root.item.title
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: root.chosen ? ThemeModel.themeColor : ThemeModel.strongTextColor
            font.pixelSize: 14
            lineHeight: 1.1
        }
        Text {
            objectName: "newsLine"
            width: parent.width
            text: root.item.listLine
            elide: Text.ElideRight
            color: ThemeModel.greyColor
            font.pixelSize: 12
        }
    }

    NetImage {
        id: cover
        visible: root.item.imgUrl !== ""
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 124; height: 70
        address: root.item.imgUrl
        TapHandler { onTapped: root.coverTapped() }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 32
        height: 1
        color: ThemeModel.dividerColor
    }
}
