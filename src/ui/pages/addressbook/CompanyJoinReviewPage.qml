pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// "申请结果" of one join request: its state, withdrawal while pending, sending a refused one
// again.
Rectangle {
    id: root
    objectName: "companyJoinReviewPage"
    property string joinId: ""
    property alias reviewModel: reviewModel
    signal done(var result)

    color: ThemeModel.fieldLineColor

    ApplyJoinCompanyReviewModel {
        id: reviewModel
        // Closed whether or not the withdrawal went through: a failure has said so.
        onCancelFinished: root.done(undefined)
        onJoined: root.done(undefined)
    }

    AppBottomButton {
        id: bottomButton
        objectName: "reviewButton"
        anchors.bottom: parent.bottom
        visible: reviewModel.isIdle && reviewModel.buttonText !== ""
        height: visible ? implicitHeight : 0
        text: reviewModel.buttonText
        loading: reviewModel.actionRunning
        onClicked: {
            if (reviewModel.isUnderReview) reviewModel.cancelApplication(root.joinId);
            else reviewModel.joinCompany();
        }
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomButton.top }
        model: reviewModel
        onModelReady: reviewModel.getReviewInfo(root.joinId)
        onRetry: reviewModel.getReviewInfo(root.joinId)
        Flickable {
            anchors.fill: parent
            visible: reviewModel.hasState
            contentHeight: column.height + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: column
                width: parent.width
                CardWidget {
                    Item {
                        width: parent.width
                        height: 92 + 16
                        Column {
                            anchors { left: parent.left; right: picture.left; verticalCenter: parent.verticalCenter }
                            spacing: 10
                            Text {
                                objectName: "reviewTitle"
                                text: reviewModel.title
                                color: ThemeModel.strongTextColor
                                font.pixelSize: 18
                                font.bold: true
                            }
                            TimerText {
                                objectName: "waitingTime"
                                visible: reviewModel.isUnderReview
                                prefix: "等待时间："
                                date: reviewModel.createTime
                                font.pixelSize: 13
                            }
                            Text {
                                objectName: "reviewDetail"
                                visible: !reviewModel.isUnderReview
                                text: reviewModel.detailLine
                                color: ThemeModel.secondaryTextColor
                                font.pixelSize: 13
                            }
                        }
                        Image {
                            id: picture
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            width: 92; height: 92
                            sourceSize.width: 184; sourceSize.height: 184
                            source: reviewModel.picture
                        }
                    }
                }
                CardWidget {
                    objectName: "reasonCard"
                    visible: reviewModel.isRejected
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
                            text: reviewModel.reason
                            color: ThemeModel.textColor
                            font.pixelSize: 13
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
