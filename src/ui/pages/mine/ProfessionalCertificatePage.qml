pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// Step 2: the identity category, the certificate and the identity photo (cropped first),
// the practising details; "提交" sends both steps.
Item {
    id: root
    objectName: "professionalCertificatePage"
    required property CertificationModel model

    ChoiceSheet {
        id: typeSheet
        items: root.model.typeChoices
        onChosen: index => root.model.chooseType(index)
    }
    DatePicker {
        id: authorPicker
        onPicked: date => root.model.chooseAuthorTime(date)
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
            CertificationStepWidget { step: 2 }
            CardWidget {
                HorizontalTitleTextFieldItem {
                    objectName: "typeField"
                    title: "身份类别"
                    hint: "请选择身份类别"
                    readOnlyTap: true
                    text: root.model.type
                    onTapped: typeSheet.open()
                }
            }
            CardWidget {
                FileSingleUploadWidget {
                    objectName: "certificateUpload"
                    controller: root.model.certificateFile
                    title: "* 上传相关执业证件"
                    imagesOnly: true
                    onPreviewRequested: args => previewPanel.openRoute("bigImagePreview", args)
                }
            }
            CardWidget {
                FileSingleUploadWidget {
                    objectName: "idPhotoUpload"
                    controller: root.model.idPhotoFile
                    title: "* 上传个人证件照"
                    imagesOnly: true
                    cropsIdPhoto: true
                    onPreviewRequested: args => previewPanel.openRoute("bigImagePreview", args)
                }
            }
            CardWidget {
                Grid {
                    id: cells
                    width: parent.width
                    columns: 2
                    rowSpacing: 12
                    columnSpacing: 20
                    Repeater {
                        model: [
                            { key: "lawyerCoName", title: "执业机构", hint: "请输入执业机构" },
                            { key: "certificateId", title: "执业证号", hint: "请输入执业证号" },
                            { key: "authorName", title: "发证机关", hint: "请输入发证机关" },
                            { key: "authorTime", title: "发证日期", hint: "请选择发证日期" }
                        ]
                        delegate: Column {
                            id: cell
                            required property var modelData
                            objectName: "cell_" + modelData.key
                            width: (cells.width - 20) / 2
                            spacing: 4
                            Text {
                                text: cell.modelData.title
                                color: ThemeModel.secondaryTextColor
                                font.pixelSize: 12
                            }
                            TextField {
                                id: cellField
                                objectName: "cellField"
                                width: parent.width
                                leftPadding: 0
                                readOnly: cell.modelData.key === "authorTime"
                                maximumLength: 50
                                placeholderText: cell.modelData.hint
                                placeholderTextColor: ThemeModel.placeholderColor
                                color: ThemeModel.strongTextColor
                                font.pixelSize: 14
                                selectByMouse: true
                                background: null
                                text: root.model[cell.modelData.key]
                                onTextEdited: root.model[cell.modelData.key] = text
                                TapHandler {
                                    enabled: cellField.readOnly
                                    onTapped: {
                                        cellField.focus = false;
                                        authorPicker.open();
                                    }
                                }
                            }
                            HDivider { thickness: 0.8 }
                        }
                    }
                }
            }
        }
    }
    AppBottomButtons {
        id: buttons
        anchors.bottom: parent.bottom
        cancelText: "上一步"
        confirmText: "提交"
        confirmEnabled: !root.model.actionRunning
        onCancelled: root.model.previousStep()
        onConfirmed: root.model.submit()
    }
}
