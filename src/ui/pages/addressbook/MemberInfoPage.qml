pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// One member: contact and order status, and leaving, removal or the administrator role as
// the viewer may. Closes with true once the member left or was removed.
Rectangle {
    id: root
    objectName: "memberInfoPage"
    property emp member
    property alias memberModel: memberModel
    signal done(var result)

    color: ThemeModel.fieldLineColor

    // A label and its value in the detail card.
    component InfoLine: Row {
        id: line
        property string label: ""
        property string value: ""
        property string valueName: ""
        width: parent ? parent.width : 0
        spacing: 16
        Text {
            width: 72
            text: line.label
            color: ThemeModel.secondaryTextColor
            font.pixelSize: 14
        }
        Text {
            objectName: line.valueName
            width: line.width - 72 - 16
            text: line.value
            color: ThemeModel.strongTextColor
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
    }

    MemberInfoModel {
        id: memberModel
        member: root.member
        onResigned: root.done(true)
    }
    ConfirmAction {
        id: leaveQuestion
        title: "提示"
        content: memberModel.canLeave ? "是否真的要退出该机构？" : "是否要移除该成员？"
        confirm: "是"
        cancel: "否"
        onConfirmed: memberModel.applyResign()
    }

    Row {
        id: actions
        objectName: "memberActions"
        anchors { bottom: parent.bottom; bottomMargin: 16; horizontalCenter: parent.horizontalCenter }
        spacing: 16
        visible: memberModel.canLeave || memberModel.canRemove
        height: visible ? 40 : 0
        MyButton {
            objectName: "resignButton"
            visible: memberModel.canLeave || memberModel.canRemove
            width: 140; height: 40
            text: memberModel.canLeave ? "退出" : "移除"
            onClicked: leaveQuestion.ask()
        }
        MyButton {
            objectName: "roleButton"
            visible: memberModel.roleButtonText !== ""
            width: 140; height: 40
            outlined: true
            text: memberModel.roleButtonText
            onClicked: memberModel.setAdmin()
        }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: actions.top }
        contentHeight: column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            width: parent.width
            CardWidget {
                Row {
                    spacing: 12
                    MemberAvatar {
                        anchors.verticalCenter: parent.verticalCenter
                        address: memberModel.member.headImgUrl
                    }
                    Column {
                        spacing: 6
                        Text {
                            objectName: "memberName"
                            text: memberModel.member.employeeName
                            color: ThemeModel.strongTextColor
                            font.pixelSize: 16
                            font.bold: true
                        }
                        Row {
                            spacing: 0
                            Image {
                                width: 14; height: 14
                                anchors.verticalCenter: parent.verticalCenter
                                sourceSize.width: 28; sourceSize.height: 28
                                source: "qrc:/assets/images/icon_person_authed.svg"
                            }
                            Text {
                                text: " 已身份认证"
                                color: "#1DA866"
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
            CardWidget {
                Column {
                    width: parent.width
                    spacing: 14
                    InfoLine { label: "联系方式"; value: memberModel.shownMobile; valueName: "memberMobile" }
                    InfoLine { label: "接单状态"; value: memberModel.orderStatusText; valueName: "memberOrders" }
                    InfoLine { label: "个人简介"; value: memberModel.member.description; valueName: "memberIntro" }
                }
            }
        }
    }
}
