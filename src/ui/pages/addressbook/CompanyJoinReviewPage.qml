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
                ReviewStatusCard {
                    title: reviewModel.title
                    waiting: reviewModel.isUnderReview
                    createTime: reviewModel.createTime
                    detailLine: reviewModel.detailLine
                    picture: reviewModel.picture
                    rejected: reviewModel.isRejected
                    reason: reviewModel.reason
                }
            }
        }
    }
}
