#pragma once

#include <QString>

#include "model/entity/case_review_info.h"
#include "view_model/base/base_model.h"

class MediateService;

// One review shown by the detail page, which can withdraw it while it is under review.
class CaseReviewModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    // The review asked for; set once by the page that opens the detail.
    Q_PROPERTY(QString reviewId READ reviewId WRITE setReviewId NOTIFY reviewIdChanged)
    Q_PROPERTY(CaseReviewInfo info READ info NOTIFY infoChanged)
    // Under review and identified by its own id.
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY infoChanged)
public:
    explicit CaseReviewModel(QObject* parent = nullptr) : CaseReviewModel(nullptr, parent) {}
    explicit CaseReviewModel(MediateService* service, QObject* parent = nullptr);

    QString reviewId() const { return m_reviewId; }
    void setReviewId(const QString& id);
    const CaseReviewInfo& info() const { return m_info; }
    bool canCancel() const { return m_info.cancellable(); }

    // isFirst: the busy page meanwhile, and the error page on failure; otherwise a failure
    // leaves the page as it was. Without an id nothing is asked and the page is empty.
    Q_INVOKABLE void loadReviewInfo(bool isFirst);
    // When the detail opens.
    Q_INVOKABLE void initData() { loadReviewInfo(true); }
    // The error view's retry, and after a cancellation.
    Q_INVOKABLE void reload() { loadReviewInfo(false); }
    // Under the progress overlay; false when refused before any request.
    Q_INVOKABLE bool cancelReview();

signals:
    void reviewIdChanged();
    void infoChanged();
    void cancelled();

private:
    QString m_reviewId;
    CaseReviewInfo m_info;
    RequestSlot m_load{this};
};
