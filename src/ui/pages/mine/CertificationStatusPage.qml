pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// Step 3: the stored record, its review status and what can be done about it. A load always
// gives a record (no record reads as one with nothing in it), so there is no empty screen.
Item {
    id: root
    objectName: "certificationStatusPage"
    required property CertificationModel model

    Flickable {
        visible: root.model.hasRecord
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: button.top }
        contentHeight: column.height + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            width: parent.width
            CertificationStepWidget { step: 3 }
            CardWidget {
                Row {
                    spacing: 12
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28; height: 28
                        sourceSize.width: 56; sourceSize.height: 56
                        source: "qrc:/assets/images/" + root.model.statusIcon + ".svg"
                    }
                    Text {
                        objectName: "statusLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.statusLabel
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 16
                    }
                }
            }
            CardWidget {
                Column {
                    id: idRows
                    width: parent.width
                    Repeater {
                        model: [
                            { label: "身份证", value: root.model.statusCardNo },
                            { label: "执业资格证", value: "已上传" }
                        ]
                        delegate: TextCell {
                            required property var modelData
                            objectName: "idRow"
                            width: idRows.width
                            title: modelData.label
                            content: modelData.value
                            contentColor: "#F51B1B"
                        }
                    }
                }
            }
            CardWidget {
                Column {
                    id: detailRows
                    width: parent.width
                    Repeater {
                        model: root.model.detailRows
                        delegate: TextCell {
                            required property var modelData
                            objectName: "detailRow"
                            width: detailRows.width
                            title: modelData.label
                            content: modelData.value
                        }
                    }
                }
            }
            CardWidget {
                objectName: "reasonCard"
                visible: root.model.refuseReason !== ""
                Column {
                    width: parent.width
                    spacing: 8
                    Text {
                        text: "原因"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                        font.bold: true
                    }
                    Text {
                        objectName: "reasonText"
                        width: parent.width
                        text: root.model.refuseReason
                        color: ThemeModel.textColor
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
    AppBottomButton {
        id: button
        objectName: "statusAction"
        anchors.bottom: parent.bottom
        visible: root.model.hasRecord
        text: root.model.statusAction
        loading: root.model.actionRunning
        onClicked: root.model.statusActionTriggered()
    }
}
