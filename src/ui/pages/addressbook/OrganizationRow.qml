import QtQuick
import Kestrelmed

// One organisation found by a search: its icon, name and id, and optionally "申请加入".
Rectangle {
    id: root
    required property organizationItem item
    property bool joinable: false
    // "机构ID：" in the join pane, "机构ID:" on the search page.
    property string idLabel: "机构ID："
    signal joinClicked(string companyId)
    signal tapped(string companyId)

    implicitHeight: 72
    color: tap.pressed ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor

    Image {
        id: icon
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: 40; height: 40
        sourceSize.width: 80; sourceSize.height: 80
        source: "qrc:/assets/images/icon_company.svg"
    }
    Column {
        anchors { left: icon.right; leftMargin: 12; right: join.visible ? join.left : parent.right
                  rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 6
        Text {
            width: parent.width
            text: root.item.companyName
            color: ThemeModel.strongTextColor
            font.pixelSize: 15
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: root.idLabel + root.item.id
            color: ThemeModel.secondaryTextColor
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }
    MyButton {
        id: join
        objectName: "joinButton"
        visible: root.joinable
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: 88; height: 32
        fontSize: 13
        text: "申请加入"
        onClicked: root.joinClicked(root.item.id)
    }
    HDivider { anchors.bottom: parent.bottom }
    TapHandler {
        id: tap
        enabled: !root.joinable
        onTapped: root.tapped(root.item.id)
    }
}
