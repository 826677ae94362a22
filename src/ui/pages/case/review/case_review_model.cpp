/*
 * Loads one review by its id and can withdraw it. Setting the id only stores it; a load has to be
 * asked for afterwards. A successful cancellation starts a quiet reload, so the new state comes
 * from the server instead of being set here.
 */
#include "ui/pages/case/review/case_review_model.h"

#include "net/service/mediate_service.h"
#include "ui/dialog/dialogs.h"
#include "util/my_toast.h"

CaseReviewModel::CaseReviewModel(MediateService* service, QObject* parent) : BaseModel(parent) {
    provide(service);
}

void CaseReviewModel::setReviewId(const QString& id) {
    if (id == m_reviewId) return;
    m_reviewId = id;
    emit reviewIdChanged();
}

void CaseReviewModel::loadReviewInfo(bool isFirst) {
    if (m_reviewId.isEmpty()) {
        m_load.clear();
        if (isFirst) setEmpty();
        return;
    }
    if (isFirst) setBusy();
    m_load.start<CaseReviewInfo>(
        service<MediateService>().getCaseReviewDetail(m_reviewId),
        [this](const CaseReviewInfo& info) {
            m_info = info;
            emit infoChanged();
            setIdle();
        },
        [this, isFirst](const AppError& error) {
            if (isFirst) setError(error);
        });
}

bool CaseReviewModel::cancelReview() {
    if (actionRunning() || !canCancel()) return false;
    // The ids and the stage come from the loaded review, not from m_reviewId.
    const auto cancel = service<MediateService>().externalMediateCancelReview(
        m_info.id, m_info.caseId.value_or(QString()), m_info.stageCode());
    return runAction<Done>(showProgressDialog(cancel), [this](const Done&) {
        toast().showSuccess(QStringLiteral("取消成功"));
        reload();
        // Emitted without waiting for the reload, so info() may still hold the earlier state.
        emit cancelled();
    });
}
