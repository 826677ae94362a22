pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// One of the user's organisations: its card, "新的成员" for its administrators, its members.
Rectangle {
    id: root
    objectName: "companyInfoPage"
    property addressListItem entry
    property AddressBookListModel addressListModel: null
    property alias infoModel: infoModel
    readonly property bool manager: infoModel.isManagerOf(root.entry)

    radius: 8
    color: ThemeModel.surfaceColor
    clip: true

    CompanyInfoModel { id: infoModel }
    Component.onCompleted: {
        if (!root.entry.hasCompany) return;
        infoModel.setCompany(root.entry.company);
        infoModel.initData();
    }
    function reloadAll() {
        infoModel.initData();
        if (root.addressListModel) root.addressListModel.refresh();
    }

    // A new request (or any notice) may change the pending count.
    Connections {
        target: JPushModel
        enabled: root.manager
        function onNoticeArrived() { infoModel.initData() }
    }

    RightPanel {
        id: applyPanel
        title: "新的成员"
        component: Component { ApplyManagerPage {} }
        onClosed: root.reloadAll()
    }
    RightPanel {
        id: editPanel
        title: "信息编辑"
        widthFactor: 2.2
        component: Component { CompanyInfoEditPage {} }
        // The organisation menu too: the session works on the organisation's fresh record.
        onClosed: {
            root.reloadAll();
            CompanySelectModel.loadData();
        }
    }
    RightPanel {
        id: memberPanel
        title: "成员详情"
        component: Component { MemberInfoPage {} }
        // Someone left or was removed: the book. A role may have changed too: the organisation
        // menu, whose record of the selected organisation decides what the user may do.
        onClosed: result => {
            if (result === true && root.addressListModel) root.addressListModel.refresh();
            CompanySelectModel.loadData();
        }
    }

    Item {
        anchors.fill: parent
        visible: root.entry.hasCompany

        Rectangle {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            height: Math.max(info.implicitHeight, 72) + 32
            radius: 6
            color: ThemeModel.backgroundColor
            Image {
                id: icon
                anchors { left: parent.left; top: parent.top; margins: 16 }
                width: 48; height: 48
                sourceSize.width: 96; sourceSize.height: 96
                source: "qrc:/assets/images/icon_company.svg"
            }
            Column {
                id: info
                anchors { left: icon.right; leftMargin: 14; right: managerButtons.left; rightMargin: 14
                          top: parent.top; topMargin: 16 }
                spacing: 6
                Text {
                    objectName: "companyName"
                    width: parent.width
                    text: infoModel.company.companyName
                    color: ThemeModel.strongTextColor
                    font.pixelSize: 17
                    font.bold: true
                    elide: Text.ElideRight
                }
                Repeater {
                    model: [
                        "机构ID：" + infoModel.company.id,
                        "成员人数：" + infoModel.company.totalPeople,
                        "负责人：" + infoModel.company.corporateName,
                        "机构简介：" + infoModel.company.companyDescription
                    ]
                    delegate: Text {
                        required property string modelData
                        width: info.width
                        text: modelData
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                }
            }
            Row {
                id: managerButtons
                anchors { right: parent.right; top: parent.top; margins: 16 }
                spacing: 12
                visible: root.manager
                width: visible ? implicitWidth : 0
                Item {
                    objectName: "newMembersButton"
                    width: 72; height: 72
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 44; height: 44
                        sourceSize.width: 88; sourceSize.height: 88
                        source: "qrc:/assets/images/icon_join_company_bg.svg"
                    }
                    Text {
                        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                        text: "新的成员"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 12
                    }
                    Rectangle {
                        objectName: "applyBadge"
                        visible: infoModel.applyBadge !== ""
                        x: parent.width / 2 + 12
                        y: -6
                        height: 18
                        width: Math.max(18, badgeText.implicitWidth + 10)
                        radius: 9
                        color: "#F51B1B"
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: infoModel.applyBadge
                            color: "white"
                            font.pixelSize: 11
                        }
                    }
                    // Mouse areas: a panel shields them from taps inside it.
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: applyPanel.open({ companyId: infoModel.company.id })
                    }
                }
                Item {
                    objectName: "settingsButton"
                    width: 72; height: 72
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 44; height: 44
                        sourceSize.width: 88; sourceSize.height: 88
                        source: "qrc:/assets/images/icon_setting.svg"
                    }
                    Text {
                        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                        text: "机构设置"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 12
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: editPanel.open({ company: infoModel.company })
                    }
                }
            }
        }

        ListView {
            id: members
            objectName: "companyMembers"
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom
                      margins: 16 }
            model: root.entry.members
            clip: true
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: memberRow
                required property var modelData
                objectName: "memberRow"
                width: ListView.view ? ListView.view.width : 0
                height: 56
                color: rowTap.pressed ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor
                MemberAvatar {
                    id: avatar
                    anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                    address: memberRow.modelData.headImgUrl
                    maskColor: memberRow.color
                }
                Text {
                    id: name
                    anchors { left: avatar.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    text: memberRow.modelData.employeeName
                    color: ThemeModel.strongTextColor
                    font.pixelSize: 14
                }
                Rectangle {
                    visible: memberRow.modelData.roleTag !== ""
                    anchors { left: name.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    width: tag.implicitWidth + 12
                    height: 20
                    radius: 3
                    color: "transparent"
                    border.color: ThemeModel.themeColor
                    Text {
                        id: tag
                        anchors.centerIn: parent
                        text: memberRow.modelData.roleTag
                        color: ThemeModel.themeColor
                        font.pixelSize: 11
                    }
                }
                HDivider { anchors.bottom: parent.bottom }
                MouseArea {
                    id: rowTap
                    anchors.fill: parent
                    onClicked: memberPanel.open({ member: memberRow.modelData })
                }
            }
        }
    }
}
