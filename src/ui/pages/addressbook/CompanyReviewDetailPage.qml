pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// "申请结果" of one creation request: its state, withdrawal while pending, and editing a
// refused one (the panel closes with the request for the creation form).
Rectangle {
    id: root
    objectName: "companyReviewDetailPage"
    property string createId: ""
    property alias reviewModel: reviewModel
    signal done(var result)

    color: ThemeModel.fieldLineColor

    CompanyReviewDetailModel {
        id: reviewModel
        // Closed whether or not the withdrawal went through: a failure has said so.
        onCancelFinished: root.done(undefined)
    }

    component InfoCard: CardWidget {
        id: card
        property string heading: ""
        property var rows: []
        Column {
            id: lines
            width: parent.width
            spacing: 10
            Text {
                visible: card.heading !== ""
                text: card.heading
                color: ThemeModel.strongTextColor
                font.pixelSize: 15
                font.bold: true
            }
            Repeater {
                model: card.rows
                delegate: Text {
                    required property var modelData
                    width: lines.width
                    text: modelData.label + modelData.value
                    color: ThemeModel.textColor
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
            }
        }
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
            if (reviewModel.isUnderReview) reviewModel.cancelCreateCompany(root.createId);
            else root.done(reviewModel.resubmitInfo());
        }
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomButton.top }
        model: reviewModel
        onModelReady: reviewModel.getReviewInfo(root.createId)
        onRetry: reviewModel.getReviewInfo(root.createId)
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
                InfoCard { objectName: "mainCard"; rows: reviewModel.mainRows }
                InfoCard { objectName: "adminCard"; rows: reviewModel.adminRows }
                InfoCard {
                    objectName: "areasCard"
                    heading: "服务区域（多选）"
                    rows: [{ label: "", value: reviewModel.areasName }]
                }
            }
        }
    }
}
