import QtQuick
import Kestrelmed

// "案件更新": register a repayment or report an agreement. Once submitted the panel shows the
// created review. A draft kept from an earlier opening is offered back first.
// (Not bound: the form is built by ProviderWidget's loader.)
Rectangle {
    id: root
    objectName: "externalMediateUpdatePage"
    property externalMediationInfo info
    property alias formModel: form
    property bool draftAsked: false
    signal done(var result)

    color: ThemeModel.fieldLineColor

    ExternalMediateUpdateModel {
        id: form
        info: root.info
        onIsIdleChanged: if (form.isIdle) root.askDraft()
        onSubmittedWithoutReview: root.done(true)
    }

    function askDraft() {
        if (root.draftAsked || !form.hasDraft) return;
        root.draftAsked = true;
        const alert = Dialogs.showCenterAlert({ title: "恢复草稿", content: "上次填写的内容尚未提交，是否恢复？",
                                                confirm: "恢复", cancel: "放弃", dismissible: false, context: root });
        if (alert) alert.done.connect(function(ok) {
            if (ok === true) form.restoreDraft();
            else form.discardDraft();
        });
    }
    ProviderWidget {
        anchors.fill: parent
        visible: form.reviewId === ""
        model: form
        onModelReady: form.initData()
        onRetry: form.initData()
        content: Component {
            UpdateFormBody {
                form: root.formModel
                onCancelled: root.done(undefined)
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: form.reviewId !== ""
        sourceComponent: CaseReviewDetailPage { reviewId: form.reviewId }
    }
}
