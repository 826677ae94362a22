pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The transfer form: the chosen case numbers, the member who takes them over, "保存".
// done(true) after a transfer.
Rectangle {
    id: root
    objectName: "distributeCasePage"
    property var cases: []
    property alias pageModel: pageModel
    signal done(var result)

    color: ThemeModel.fieldLineColor

    ExternalMediationDelayOrDistributeModel {
        id: pageModel
        cases: root.cases
        onSaved: root.done(true)
    }

    ChoiceSheet {
        id: mediators
        items: pageModel.memberNames
        onChosen: index => pageModel.chooseMember(index)
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: saveButton.top }
        model: pageModel
        onModelReady: pageModel.start()
        onRetry: pageModel.start()
        Item {
            anchors.fill: parent
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                height: cardColumn.implicitHeight + 24
                radius: 5
                color: ThemeModel.surfaceColor

                Column {
                    id: cardColumn
                    x: 16
                    y: 12
                    width: parent.width - 32
                    spacing: 10
                    Text {
                        text: "案件编号"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 13
                    }
                    Flickable {
                        width: parent.width
                        height: 120
                        contentHeight: chips.implicitHeight
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        Flow {
                            id: chips
                            objectName: "caseNoChips"
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: pageModel.caseNos
                                delegate: Rectangle {
                                    id: chip
                                    required property string modelData
                                    width: chipText.implicitWidth + 24
                                    height: 28
                                    radius: 20
                                    color: ThemeModel.fieldLineColor
                                    Text {
                                        id: chipText
                                        anchors.centerIn: parent
                                        text: chip.modelData
                                        color: ThemeModel.greyColor
                                        font.pixelSize: 12
                                    }
                                }
                            }
                        }
                    }
                    HDivider {}
                    VerticalTitleTextFieldItem {
                        objectName: "mediatorField"
                        title: "调解员"
                        hint: "请选择调解员"
                        readOnlyTap: true
                        text: pageModel.mediatorText
                        onTapped: mediators.open()
                    }
                }
            }
        }
    }

    AppBottomButton {
        id: saveButton
        objectName: "saveButton"
        anchors.bottom: parent.bottom
        text: "保存"
        loading: pageModel.actionRunning
        onClicked: pageModel.save()
    }
}
