pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kestrelmed

// "个人信息": the avatar, name and account on the left, the organisations, the order-taking
// status and the description on the right.
Rectangle {
    id: root
    required property MineModel model
    signal editRequested()
    signal previewRequested(var arguments)

    radius: 10
    color: ThemeModel.surfaceColor

    Item {
        id: header
        objectName: "editPersonInfo"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
        height: 24
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "个人信息"
            color: ThemeModel.strongTextColor
            font.pixelSize: 16
            font.bold: true
        }
        Row {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "编辑"
                color: ThemeModel.secondaryTextColor
                font.pixelSize: 13
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 14; height: 14
                sourceSize.width: 28; sourceSize.height: 28
                source: "qrc:/assets/images/icon_arrow_right.svg"
            }
        }
        MouseArea { anchors.fill: parent; onClicked: root.editRequested() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    RowLayout {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom
                  margins: 20 }
        spacing: 20

        Column {
            Layout.preferredWidth: 180
            Layout.alignment: Qt.AlignVCenter
            spacing: 12
            MemberAvatar {
                objectName: "mineAvatar"
                width: 64; height: 64
                address: root.model.avatar
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (root.model.avatar !== "")
                            root.previewRequested({ urls: [root.model.avatar], initialPage: 0,
                                                    fileSuffixes: ["jpg"] })
                    }
                }
            }
            Text {
                objectName: "mineName"
                width: parent.width
                text: root.model.userName
                color: ThemeModel.themeColor
                font.pixelSize: 18
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                width: parent.width
                text: "账号：" + root.model.mobile
                color: ThemeModel.secondaryTextColor
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
        VDivider { Layout.fillHeight: true }
        Column {
            id: statusItems
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 14
            Repeater {
                model: [
                    { label: "加入机构", value: root.model.organisationNames, name: "mineOrganisations" },
                    { label: "接单状态", value: root.model.orderStatusText, name: "mineOrderStatus" },
                    { label: "个人描述", value: root.model.description, name: "mineDescription" }
                ]
                delegate: Column {
                    id: item
                    required property var modelData
                    width: statusItems.width
                    spacing: 4
                    Text {
                        text: item.modelData.label
                        color: ThemeModel.themeColor
                        font.pixelSize: 14
                    }
                    Text {
                        objectName: item.modelData.name
                        width: parent.width
                        text: item.modelData.value
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
