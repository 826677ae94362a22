pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// Step 1: both sides of the identity card (recognition fills the number and the validity),
// the number and the validity date.
Item {
    id: root
    objectName: "certificationIdCardPage"
    required property CertificationModel model
    signal cancelled()

    DatePicker {
        id: expirePicker
        yearInterval: 50
        onPicked: date => root.model.chooseExpireDate(date)
    }
    RightPanel {
        id: previewPanel
        widthFactor: 1
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top }
        contentHeight: column.height + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            width: parent.width
            CertificationStepWidget { step: 1 }
            CardWidget {
                Row {
                    spacing: 40
                    FileSingleUploadWidget {
                        objectName: "frontUpload"
                        controller: root.model.frontFile
                        title: "* 上传身份证人像照片"
                        imagesOnly: true
                        onPreviewRequested: args => previewPanel.openRoute("bigImagePreview", args)
                    }
                    FileSingleUploadWidget {
                        objectName: "backUpload"
                        controller: root.model.backFile
                        title: "* 上传身份证国徽照片"
                        imagesOnly: true
                        onPreviewRequested: args => previewPanel.openRoute("bigImagePreview", args)
                    }
                }
            }
            CardWidget {
                Column {
                    width: parent.width
                    HorizontalTitleTextFieldItem {
                        objectName: "cardNoField"
                        title: "身份证号"
                        inputType: InputType.English
                        textLength: 18
                        text: root.model.cardNo
                        field.onTextEdited: root.model.cardNo = field.text
                    }
                    HorizontalTitleTextFieldItem {
                        objectName: "expireDateField"
                        title: "证件有效期"
                        hint: "请选择证件有效期"
                        readOnlyTap: true
                        text: root.model.expireDate
                        onTapped: expirePicker.open()
                    }
                }
            }
        }
    }
    AppBottomButtons {
        id: buttons
        anchors.bottom: parent.bottom
        cancelText: "取消"
        confirmText: "下一步"
        onCancelled: root.cancelled()
        onConfirmed: root.model.nextStep()
    }
}
