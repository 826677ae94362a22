pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The add and edit form of a contact; done(true) after a save or a delete.
Rectangle {
    id: root
    objectName: "mediationContactModifyPage"
    property mediationContactInfo contact
    property alias formModel: form
    signal done(var result)

    color: ThemeModel.surfaceColor

    MediationContactFormModel {
        id: form
        contact: root.contact
        onSaved: root.done(true)
    }
    // What was typed here before and not saved is offered back once.
    ConfirmAction {
        id: draftQuestion
        title: "恢复草稿"
        content: "上次填写的内容尚未保存，是否恢复？"
        confirm: "恢复"
        cancel: "放弃"
        dismissible: false
        onConfirmed: form.restoreDraft()
        onDeclined: form.discardDraft()
    }
    Component.onCompleted: if (form.hasDraft) draftQuestion.ask()

    ChoiceSheet {
        id: relations
        items: form.relations
        onChosen: index => {
            if (form.relations[index] === "自定义") {
                root.customRelation = "";
                customRelationQuestion.ask();
            } else {
                form.relationship = form.relations[index];
            }
        }
    }
    function pickRelation() {
        if (form.isSelf) return;
        root.forceActiveFocus();
        relations.open();
    }
    property string customRelation: ""
    ConfirmAction {
        id: customRelationQuestion
        title: "与联系人关系"
        confirm: "确定"
        cancel: "取消"
        body: Component {
            TextField {
                objectName: "customRelationField"
                width: 240
                maximumLength: 5
                placeholderText: "请输入自定义关系名称"
                onTextChanged: root.customRelation = text
            }
        }
        onConfirmed: form.applyCustomRelation(root.customRelation)
    }
    ConfirmAction {
        id: deleteQuestion
        title: "删除联系人"
        content: "删除后无法恢复，确认删除该联系人？"
        confirm: "删除"
        cancel: "取消"
        onConfirmed: form.remove()
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top }
        contentHeight: fields.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: fields
            x: 20
            width: parent.width - 40
            VerticalTitleTextFieldItem {
                objectName: "nameField"
                title: "联系人姓名"
                textLength: 10
                enabled: !form.isSelf
                text: form.name
                field.onTextEdited: form.name = field.text
            }
            VerticalTitleTextFieldItem {
                objectName: "phoneField"
                title: "联系人电话"
                inputType: InputType.Phone
                textLength: 11
                text: form.phone
                field.onTextEdited: form.phone = field.text
            }
            VerticalTitleTextFieldItem {
                objectName: "relationField"
                title: "与债务人关系"
                hint: "请选择与债务人关系"
                readOnlyTap: true
                textLength: 5
                text: form.relationship
                onTapped: root.pickRelation()
            }
            Item { width: 1; height: 12 }
            StarText { title: "性别" }
            Item { width: 1; height: 8 }
            ContactRadioChoice {
                objectName: "sexChoice"
                options: ["男", "女"]
                value: form.sex
                locked: form.isSelf
                onChosen: option => form.sex = option
            }
            Item { width: 1; height: 12 }
            HDivider {}
            Item { width: 1; height: 12 }
            StarText { title: "是否可联" }
            Item { width: 1; height: 8 }
            ContactRadioChoice {
                objectName: "connectChoice"
                options: form.connectLabels
                value: form.connectLabel
                onChosen: option => form.connectLabel = option
            }
        }
    }

    AppBottomButtons {
        id: buttons
        anchors.bottom: parent.bottom
        visible: !form.isNew && !form.isSelf
        cancelText: "删除"
        confirmText: "保存"
        onCancelled: deleteQuestion.ask()
        onConfirmed: form.save()
    }
    AppBottomButton {
        objectName: "saveButton"
        anchors.bottom: parent.bottom
        visible: form.isNew || form.isSelf
        text: form.isNew ? "添加" : "保存"
        loading: form.actionRunning
        onClicked: form.save()
    }
}
