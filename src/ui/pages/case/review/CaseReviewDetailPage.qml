pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// One review: its state with the time, its content and files, then "取消申请" while it is
// under review or the reason of a rejection.
Rectangle {
    id: root
    objectName: "caseReviewDetail"
    property string reviewId: ""
    property alias reviewModel: reviewModel
    readonly property caseReviewInfo info: reviewModel.info

    color: ThemeModel.fieldLineColor

    CaseReviewModel {
        id: reviewModel
        reviewId: root.reviewId
    }
    Component.onCompleted: reviewModel.initData()

    // The previewer: pushed when this page is in a navigator; in a panel, a full-width panel
    // over it (a page pushed below the panel would stay hidden).
    function openPreview(args) {
        const view = root.StackView.view as AppNavigator;
        if (view) {
            view.pushNamed("bigImagePreview", args);
            return;
        }
        previewPanel.openRoute("bigImagePreview", args);
    }
    RightPanel {
        id: previewPanel
        widthFactor: 1
    }

    StateView {
        anchors.fill: parent
        model: reviewModel
        onRetry: reviewModel.reload()

        Flickable {
            id: scroller
            objectName: "reviewDetailContent"
            anchors.fill: parent
            visible: root.info.hasStatus
            contentWidth: width
            contentHeight: column.height + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 12

                Rectangle {
                    objectName: "reviewHeaderCard"
                    width: column.width
                    height: Math.max(headerTexts.implicitHeight, headerImage.height) + 32
                    radius: 8
                    color: ThemeModel.surfaceColor
                    Column {
                        id: headerTexts
                        anchors { left: parent.left; leftMargin: 20; right: headerImage.left; rightMargin: 12
                                  verticalCenter: parent.verticalCenter }
                        spacing: 10
                        Text {
                            objectName: "reviewHeaderText"
                            text: root.info.headerText
                            color: ThemeModel.strongTextColor
                            font.pixelSize: 16
                        }
                        TimerText {
                            objectName: "reviewWaitTime"
                            visible: root.info.underReview
                            prefix: "等待时间："
                            date: root.info.underReview ? root.info.createTime : ""
                            font.pixelSize: 13
                        }
                        Text {
                            objectName: "reviewTime"
                            visible: !root.info.underReview
                            text: root.info.timeLabel + root.info.timeText
                            color: ThemeModel.secondaryTextColor
                            font.pixelSize: 13
                        }
                    }
                    Image {
                        id: headerImage
                        objectName: "reviewHeaderImage"
                        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                        width: 92
                        height: 92
                        source: root.info.headerImage
                        sourceSize.width: 184
                        sourceSize.height: 184
                        fillMode: Image.PreserveAspectFit
                    }
                }

                Rectangle {
                    objectName: "reviewContentCard"
                    width: column.width
                    height: material.height + 24
                    radius: 8
                    color: ThemeModel.surfaceColor
                    CaseReviewMaterialBlock {
                        id: material
                        x: 20
                        y: 12
                        width: parent.width - 40
                        caseReviewInfo: root.info
                        onPreviewRequested: args => root.openPreview(args)
                    }
                }

                MyButton {
                    objectName: "cancelReviewButton"
                    visible: reviewModel.canCancel
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 200
                    height: 40
                    text: "取消申请"
                    loading: reviewModel.actionRunning
                    onClicked: reviewModel.cancelReview()
                }

                Rectangle {
                    objectName: "reviewReasonCard"
                    visible: root.info.rejected
                    width: column.width
                    height: Math.max(90, reason.implicitHeight + 32)
                    radius: 8
                    color: ThemeModel.surfaceColor
                    Column {
                        id: reason
                        x: 20
                        y: 16
                        width: parent.width - 40
                        spacing: 10
                        Text {
                            text: "原因"
                            color: ThemeModel.captionColor
                            font.pixelSize: 14
                        }
                        Text {
                            objectName: "reviewExplain"
                            width: parent.width
                            text: root.info.reviewExplain
                            color: ThemeModel.textColor
                            font.pixelSize: 14
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
