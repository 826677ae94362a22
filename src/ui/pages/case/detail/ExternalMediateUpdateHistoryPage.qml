pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "更新记录": every submitted update of the case, newest first, as a timeline; an entry
// unfolds to its content, files and times, and one under review can be withdrawn.
ListView {
    id: view
    objectName: "updateHistory"
    required property ExternalMediationInfoModel pageModel
    signal previewRequested(var arguments)

    model: view.pageModel.histories
    clip: true
    topMargin: 20
    bottomMargin: 20
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    delegate: Item {
        id: entry
        required property caseReviewInfo item
        required property int index
        objectName: "historyEntry" + entry.index
        width: view.width
        height: step.height

        Text {
            width: 150
            text: entry.item.createTime
            horizontalAlignment: Text.AlignRight
            color: ThemeModel.greyColor
            font.pixelSize: 13
        }
        StepContainer {
            id: step
            x: 150 + 16
            width: entry.width - x - 20
            height: body.implicitHeight + 20

            Column {
                id: body
                width: parent.width
                spacing: 10

                Row {
                    objectName: "historyHeader"
                    spacing: 8
                    Image {
                        objectName: "foldMarker"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        sourceSize.width: 32
                        sourceSize.height: 32
                        source: entry.item.expanded ? "qrc:/assets/images/icon_fold_down.svg"
                                                    : "qrc:/assets/images/icon_fold_right.svg"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.item.stageText
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 13
                    }
                    StatusButton {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: entry.item.hasStatus
                        text: entry.item.statusLabel
                        type: entry.item.statusType
                        minimumWidth: 54
                        fontSize: 10
                        maximumHeight: 18
                    }
                    TapHandler { onTapped: view.pageModel.toggleHistory(entry.index) }
                }

                Rectangle {
                    objectName: "historyCard"
                    visible: entry.item.expanded
                    width: parent.width
                    height: visible ? card.implicitHeight + 24 : 0
                    radius: 6
                    color: ThemeModel.fieldLineColor
                    Column {
                        id: card
                        x: 16
                        y: 12
                        width: parent.width - 32
                        spacing: 8
                        CaseReviewMaterialBlock {
                            width: parent.width
                            caseReviewInfo: entry.item
                            columnWidth: 260
                            extraCells: [{ title: "调解员：", content: entry.item.lawyerName }]
                            onPreviewRequested: args => view.previewRequested(args)
                        }
                        Row {
                            spacing: 8
                            height: 40
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.item.timeLabel
                                color: ThemeModel.secondaryTextColor
                                font.pixelSize: 13
                            }
                            TimerText {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: entry.item.underReview
                                date: entry.item.underReview ? entry.item.createTime : ""
                                font.pixelSize: 13
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !entry.item.underReview
                                text: entry.item.timeText
                                color: ThemeModel.strongTextColor
                                font.pixelSize: 13
                            }
                        }
                        Item {
                            visible: entry.item.cancellable
                            width: parent.width
                            height: 28
                            MyButton {
                                objectName: "cancelSubmitButton"
                                anchors.right: parent.right
                                width: 86
                                height: 28
                                outlined: true
                                fontSize: 13
                                text: "取消提交"
                                onClicked: view.pageModel.cancelReview(entry.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
