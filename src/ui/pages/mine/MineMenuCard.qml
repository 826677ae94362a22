pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kestrelmed

// The menu: its entries on the left, the chosen entry's body on the right. "资质认证" opens
// its panel and leaves the choice as it was.
Rectangle {
    id: root
    required property MineModel model
    signal certificationRequested()
    signal previewRequested(var args)
    // Where the bodies of the later entries go: 2 bills, 3 cards, 4 rules, 5 settings.
    readonly property alias bodySlots: bodies

    radius: 10
    color: ThemeModel.surfaceColor

    // The personal centre's pull reaches the body shown, when it has a list.
    function refreshBody() {
        if (organBill.visible) organBill.refresh();
        else if (bankCards.visible) bankCards.refresh();
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Column {
            Layout.preferredWidth: 295
            Layout.fillHeight: true
            topPadding: 10
            Repeater {
                model: root.model.menu
                delegate: Rectangle {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: "mineMenu" + index
                    width: 295
                    height: 56
                    color: root.model.selectedIndex === index ? ThemeModel.selectedEntryColor
                         : entryHover.hovered ? ThemeModel.hoverLightColor : "transparent"
                    Image {
                        id: icon
                        anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                        width: 22; height: 22
                        sourceSize.width: 44; sourceSize.height: 44
                        source: "qrc:/assets/images/" + entry.modelData.icon + ".svg"
                    }
                    Text {
                        anchors { left: icon.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        text: entry.modelData.title
                        color: root.model.selectedIndex === entry.index ? ThemeModel.themeColor
                                                                        : ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                    Text {
                        objectName: "menuStatus"
                        anchors { right: arrow.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                        text: entry.modelData.status
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 12
                    }
                    Image {
                        id: arrow
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        width: 12; height: 12
                        sourceSize.width: 24; sourceSize.height: 24
                        source: "qrc:/assets/images/icon_arrow_right.svg"
                    }
                    HoverHandler { id: entryHover; cursorShape: Qt.PointingHandCursor }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (root.model.choose(entry.index)) root.certificationRequested();
                        }
                    }
                }
            }
        }
        VDivider { Layout.fillHeight: true }
        Item {
            id: bodies
            objectName: "mineMenuBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            ElectronicCertificatePage {
                anchors.fill: parent
                visible: root.model.selectedIndex === 0
            }
            OrganBillPage {
                id: organBill
                anchors { fill: parent; margins: 16 }
                visible: root.model.selectedIndex === 2
                onPreviewRequested: args => root.previewRequested(args)
            }
            BankCardPage {
                id: bankCards
                anchors.fill: parent
                visible: root.model.selectedIndex === 3
            }
            Item { objectName: "rulesSlot"; anchors.fill: parent; visible: root.model.selectedIndex === 4 }
            Item { objectName: "settingsSlot"; anchors.fill: parent; visible: root.model.selectedIndex === 5 }
        }
    }
}
