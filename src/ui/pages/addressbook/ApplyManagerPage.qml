pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "新的成员": the pending join requests of one organisation, each approved or refused with a
// reason. A refusal closes the page.
Rectangle {
    id: root
    objectName: "applyManagerPage"
    property string companyId: ""
    property alias applyModel: applyModel
    property string refusingId: ""
    signal done(var result)

    color: ThemeModel.fieldLineColor

    ApplyListModel {
        id: applyModel
        companyId: root.companyId
        onRefused: root.done(true)
    }
    TextInputAction {
        id: reasonInput
        title: "拒绝理由"
        hint: "请填写拒绝理由"
        onEntered: text => applyModel.handleApply(root.refusingId, false, text)
    }
    function refuse(id) {
        root.refusingId = id;
        reasonInput.open();
    }

    StateView {
        anchors.fill: parent
        model: applyModel
        emptyMessage: "暂无新成员申请加入机构"
        emptyActionText: "刷新"
        onModelReady: applyModel.initData()
        onRetry: applyModel.initData()
        ListView {
            id: requests
            objectName: "applyList"
            anchors.fill: parent
            model: applyModel.list
            clip: true
            topMargin: 12
            spacing: 1
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            RefreshAttachment {
                view: requests
                listModel: applyModel
            }
            delegate: Rectangle {
                id: row
                required property empApplyItem item
                objectName: "applyRow"
                width: ListView.view ? ListView.view.width : 0
                height: 68
                color: ThemeModel.surfaceColor
                MemberAvatar {
                    id: avatar
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    width: 36; height: 36
                    address: row.item.headImg
                }
                Column {
                    anchors { left: avatar.right; leftMargin: 12; right: buttons.left; rightMargin: 12
                              verticalCenter: parent.verticalCenter }
                    spacing: 4
                    Text {
                        width: parent.width
                        text: row.item.employeeName
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: row.item.mobile
                        color: ThemeModel.secondaryTextColor
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                }
                Row {
                    id: buttons
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 12
                    MyButton {
                        objectName: "refuseButton"
                        width: 64; height: 30
                        outlined: true
                        borderColor: "#F29C47"
                        fontSize: 13
                        text: "拒绝"
                        onClicked: root.refuse(row.item.id)
                    }
                    MyButton {
                        objectName: "approveButton"
                        width: 64; height: 30
                        outlined: true
                        borderColor: "#F51B1B"
                        fontSize: 13
                        text: "同意"
                        onClicked: applyModel.handleApply(row.item.id, true, "")
                    }
                }
            }
        }
    }
}
