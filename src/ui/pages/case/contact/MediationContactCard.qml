pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// One contact: sex icon, name, relation, phone and the reachability badge.
Rectangle {
    id: card
    required property mediationContactInfo item
    signal tapped(mediationContactInfo info)

    height: 56
    radius: 6
    color: ThemeModel.surfaceColor

    Row {
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 6
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            sourceSize.width: 32
            sourceSize.height: 32
            source: card.item.isMan ? "qrc:/assets/images/icon_man.svg" : "qrc:/assets/images/icon_woman.svg"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: card.item.name
            color: ThemeModel.strongTextColor
            font.pixelSize: 13
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: card.item.relationText !== "" ? "(" + card.item.relationText + ")" : ""
            color: ThemeModel.greyColor
            font.pixelSize: 10
        }
    }
    Row {
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 10
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: card.item.phone
            color: ThemeModel.strongTextColor
            font.pixelSize: 12
        }
        Rectangle {
            objectName: "contactBadge"
            anchors.verticalCenter: parent.verticalCenter
            width: badge.implicitWidth + 16
            height: 22
            radius: 12
            color: Qt.rgba(card.item.badgeColor.r, card.item.badgeColor.g, card.item.badgeColor.b, 31 / 255)
            Text {
                id: badge
                anchors.centerIn: parent
                text: card.item.badgeText
                color: card.item.badgeColor
                font.pixelSize: 11
            }
        }
    }
    TapHandler { onTapped: card.tapped(card.item) }
}
