pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "个人信息": the avatar, name, order-taking status and description, each changed on its own
// and saved at once.
Rectangle {
    id: root
    objectName: "personInfoPage"
    property alias infoModel: info
    signal done(var result)

    color: ThemeModel.fieldLineColor

    InfoModel { id: info }
    Component.onCompleted: {
        CompanySelectModel.loadData();
        info.initData();
    }

    KFilePicker {
        id: photoPicker
        onPicked: paths => { if (paths.length > 0) info.upAvatar(paths[0]) }
    }
    ChoiceSheet {
        id: receiveSheet
        items: info.receiveChoices
        onChosen: index => info.upReceiveStatus(index)
    }
    RightPanel {
        id: nameEditor
        title: "个人信息"
        component: Component { InfoAttributeEditPage {} }
        onClosed: result => { if (typeof result === "string") info.upNickName(result) }
    }
    RightPanel {
        id: descriptionEditor
        title: "个人简介"
        component: Component { InfoAttributeEditPage {} }
        onClosed: result => { if (typeof result === "string") info.upUserDesc(result) }
    }
    RightPanel {
        id: previewPanel
        widthFactor: 1
    }

    Flickable {
        anchors.fill: parent
        contentHeight: card.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        CardWidget {
            id: card
            y: 16
            Column {
                id: rows
                width: parent.width
                Repeater {
                    model: [
                        { key: "avatar", title: "修改头像", value: "", arrow: true },
                        { key: "mobile", title: "手机号", value: info.mobile, arrow: false },
                        { key: "name", title: "姓名", value: info.name, arrow: true },
                        { key: "receive", title: "接单状态", value: info.orderStatusText, arrow: true },
                        { key: "organisations", title: "所在机构", value: info.organisationNames, arrow: false },
                        { key: "description", title: "个人简介", value: info.description, arrow: true }
                    ]
                    delegate: Item {
                        id: row
                        required property var modelData
                        objectName: "infoRow_" + modelData.key
                        width: rows.width
                        height: modelData.key === "avatar" ? 72 : 52
                        Text {
                            id: label
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            text: row.modelData.title
                            color: ThemeModel.strongTextColor
                            font.pixelSize: 14
                        }
                        MemberAvatar {
                            objectName: "infoAvatar"
                            visible: row.modelData.key === "avatar"
                            anchors { right: arrow.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            width: 48; height: 48
                            address: info.avatar
                            TapHandler {
                                onTapped: {
                                    if (info.avatar !== "")
                                        previewPanel.openRoute("bigImagePreview", { urls: [info.avatar],
                                                               initialPage: 0, fileSuffixes: ["jpg"] });
                                }
                            }
                        }
                        Text {
                            objectName: "infoValue"
                            visible: row.modelData.key !== "avatar"
                            anchors { left: label.right; leftMargin: 24; right: arrow.left; rightMargin: 8
                                      verticalCenter: parent.verticalCenter }
                            horizontalAlignment: Text.AlignRight
                            text: row.modelData.value
                            color: row.modelData.arrow ? ThemeModel.strongTextColor : ThemeModel.secondaryTextColor
                            font.pixelSize: 14
                            elide: Text.ElideRight
                        }
                        Image {
                            id: arrow
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            width: row.modelData.arrow ? 14 : 0
                            height: 14
                            visible: row.modelData.arrow
                            sourceSize.width: 28; sourceSize.height: 28
                            source: "qrc:/assets/images/icon_arrow_right.svg"
                        }
                        HDivider { anchors.bottom: parent.bottom; thickness: 0.8 }
                        TapHandler {
                            enabled: row.modelData.arrow
                            onTapped: root.rowTapped(row.modelData.key)
                        }
                    }
                }
            }
        }
    }

    function rowTapped(key) {
        if (key === "avatar") {
            photoPicker.pickPhotos();
        } else if (key === "name") {
            if (info.mayEditName())
                nameEditor.open({ hint: "请输入姓名", initialText: info.name, maxLength: 10 });
        } else if (key === "receive") {
            receiveSheet.open();
        } else if (key === "description") {
            descriptionEditor.open({ hint: "请输入个人简介", initialText: info.description,
                                     maxLength: 100, showCounter: true });
        }
    }
}
