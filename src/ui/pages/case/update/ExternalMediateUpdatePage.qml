import QtQuick
import Kestrelmed

// "案件更新": register a repayment or report an agreement. Once submitted the panel shows the
// created review. A draft kept from an earlier opening is offered back first.
// (Not bound: the created review is made by a Loader, which Qt 6.4 refuses for bound
// components.)
Rectangle {
    id: root
    objectName: "externalMediateUpdatePage"
    property externalMediationInfo info
    property alias formModel: form
    property bool draftAsked: false
    signal done(var result)
    // Once a report was sent, however the panel is closed, its opener learns that it was.
    readonly property var closeResult: form.reviewId !== "" ? true : undefined

    color: ThemeModel.fieldLineColor

    ExternalMediateUpdateModel {
        id: form
        info: root.info
        onIsIdleChanged: if (form.isIdle) root.askDraft()
        onSubmittedWithoutReview: root.done(true)
    }

    ConfirmAction {
        id: draftQuestion
        title: "恢复草稿"
        content: "上次填写的内容尚未提交，是否恢复？"
        confirm: "恢复"
        cancel: "放弃"
        dismissible: false
        onConfirmed: form.restoreDraft()
        onDeclined: form.discardDraft()
    }
    function askDraft() {
        if (root.draftAsked || !form.hasDraft) return;
        root.draftAsked = true;
        draftQuestion.ask();
    }
    StateView {
        anchors.fill: parent
        visible: form.reviewId === ""
        model: form
        onModelReady: form.initData()
        onRetry: form.initData()
        UpdateFormBody {
            anchors.fill: parent
            form: root.formModel
            onCancelled: root.done(undefined)
        }
    }
    Loader {
        anchors.fill: parent
        active: form.reviewId !== ""
        sourceComponent: CaseReviewDetailPage { reviewId: form.reviewId }
    }
}
