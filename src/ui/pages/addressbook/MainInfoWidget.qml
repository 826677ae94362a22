pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The creation form: pictures read by recognition, the organisation and its person in
// charge, the service areas, who becomes the super administrator, and "创建".
Item {
    id: root
    objectName: "mainInfoWidget"
    required property CompanyCreateModel createModel
    property CreateCompanyController controller: null
    // The request to start from (a refused one reopened), or nothing.
    property var initialInfo: undefined
    property alias form: form

    // Columns of the grids: one per 260 of width, at least one, 20 apart.
    readonly property int columns: Math.max(1, Math.floor(column.width / 260))
    readonly property real cellWidth: (column.width - 20 * columns - 20) / columns

    CompanyCreateFormModel {
        id: form
        createModel: root.createModel
        controller: root.controller
    }
    Component.onCompleted: {
        form.start(root.initialInfo);
        if (form.hasDraft) draftQuestion.ask();
    }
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
    DatePicker {
        id: corporateValidityPicker
        yearInterval: 50
        onPicked: date => form.chooseCorporateValidity(date)
    }
    DatePicker {
        id: adminValidityPicker
        yearInterval: 50
        onPicked: date => form.chooseAdminValidity(date)
    }
    AddressSelectDialog {
        id: areaSelector
        onDone: areas => form.setAreas(areas)
    }
    RightPanel {
        id: previewPanel
        widthFactor: 1
    }

    // One labelled field of a grid.
    component GridField: VerticalTitleTextFieldItem {
        width: root.cellWidth
        height: 80
    }
    component Upload: FileSingleUploadWidget {
        width: root.cellWidth
        height: 80
        imagesOnly: true
        onPreviewRequested: args => previewPanel.openRoute("bigImagePreview", args)
    }

    Flickable {
        id: flick
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomBar.top }
        contentHeight: column.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: 20
            y: 16
            width: flick.width - 40
            spacing: 12

            Text {
                text: "主体信息"
                color: ThemeModel.strongTextColor
                font.pixelSize: 16
                font.bold: true
            }
            Grid {
                columns: root.columns
                columnSpacing: 20
                Upload {
                    objectName: "licenseUpload"
                    controller: form.licenseFile
                    title: "营业执照照片"
                }
                Upload {
                    objectName: "corporateFrontUpload"
                    controller: form.corporateFrontFile
                    title: "负责人身份证人像面照片"
                }
                Upload {
                    objectName: "corporateBackUpload"
                    controller: form.corporateBackFile
                    title: "负责人身份证国徽面照片"
                }
            }
            Grid {
                columns: root.columns
                columnSpacing: 20
                GridField {
                    objectName: "licenseNumberField"
                    title: "统一社会信用代码"
                    showStar: false
                    inputType: InputType.English
                    textLength: 18
                    text: form.licenseNumber
                    field.onTextEdited: form.licenseNumber = field.text
                }
                GridField {
                    objectName: "companyNameField"
                    title: "机构名称"
                    textLength: 50
                    text: form.companyName
                    field.onTextEdited: form.companyName = field.text
                }
                GridField {
                    objectName: "nickNameField"
                    title: "机构简称"
                    textLength: form.nickNameLimit
                    text: form.companyNickName
                    field.onTextEdited: form.companyNickName = field.text
                }
                GridField {
                    objectName: "corporateNameField"
                    title: "负责人姓名"
                    textLength: 10
                    text: form.corporateName
                    field.onTextEdited: form.corporateName = field.text
                }
                GridField {
                    objectName: "corporatePhoneField"
                    title: "负责人联系方式"
                    hint: "请输入手机号码"
                    inputType: InputType.Phone
                    text: form.corporatePhone
                    field.onTextEdited: form.corporatePhone = field.text
                }
                GridField {
                    objectName: "corporateIdCardField"
                    title: "负责人身份证号"
                    inputType: InputType.English
                    textLength: 18
                    text: form.corporateIdCard
                    field.onTextEdited: form.corporateIdCard = field.text
                }
                GridField {
                    objectName: "corporateValidityField"
                    title: "负责人证件有效期"
                    hint: "请选择证件有效期"
                    readOnlyTap: true
                    showCalendar: true
                    text: form.corporateValidity
                    onTapped: corporateValidityPicker.open()
                }
            }
            VerticalTitleTextFieldItem {
                objectName: "areasField"
                width: column.width - 20
                title: "服务区域（多选）"
                hint: "请点击选择服务区域"
                readOnlyTap: true
                text: form.areasText
                onTapped: areaSelector.showAddressSelectDialog({ selectedAreaIds: form.areaIds })
            }
            Column {
                spacing: 10
                StarText { title: "指定超级管理员" }
                Row {
                    spacing: 32
                    NoStateRoundCheckBox {
                        objectName: "corporateChoice"
                        label: form.corporateChoiceText
                        selected: !form.selectedCurrentCreator
                        onToggled: form.selectedCurrentCreator = false
                    }
                    NoStateRoundCheckBox {
                        objectName: "creatorChoice"
                        label: form.creatorChoiceText
                        selected: form.selectedCurrentCreator
                        onToggled: form.selectedCurrentCreator = true
                    }
                }
            }
            Grid {
                objectName: "adminPictures"
                visible: form.showsAdminBlock
                columns: root.columns
                columnSpacing: 20
                Upload {
                    objectName: "adminFrontUpload"
                    controller: form.adminFrontFile
                    title: "* 超管身份证人像面照片"
                }
                Upload {
                    objectName: "adminBackUpload"
                    controller: form.adminBackFile
                    title: "* 超管身份证国徽面照片"
                }
            }
            Grid {
                objectName: "adminFields"
                visible: form.showsAdminBlock
                columns: root.columns
                columnSpacing: 20
                GridField {
                    objectName: "adminIdCardField"
                    title: "身份证号"
                    inputType: InputType.English
                    textLength: 18
                    text: form.adminIdCard
                    field.onTextEdited: form.adminIdCard = field.text
                }
                GridField {
                    objectName: "adminValidityField"
                    title: "证件有效期"
                    hint: "请选择证件有效期"
                    readOnlyTap: true
                    showCalendar: true
                    text: form.adminValidity
                    onTapped: adminValidityPicker.open()
                }
            }
        }
    }
    AppBottomButton {
        id: bottomBar
        objectName: "createButton"
        anchors.bottom: parent.bottom
        text: "创建"
        loading: root.createModel.actionRunning
        onClicked: form.submit()
    }
}
