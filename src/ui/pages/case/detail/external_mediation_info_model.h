#pragma once

#include <QVariantList>
#include <optional>

#include "model/entity/case_review_info.h"
#include "model/entity/case_status.h"
#include "model/entity/company.h"
#include "model/entity/external_mediation_info.h"
#include "view_model/base/base_model.h"
#include "view_model/base/item_list_model.h"

class MediateService;

// One case in detail with the reviews of its submitted updates. The detail and the
// histories are asked for together and applied only when both have answered.
class ExternalMediationInfoModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    // The list row the page was opened with.
    Q_PROPERTY(ExternalMediationInfo info READ info WRITE setInfo NOTIFY infoChanged)
    // The list the row came from; a case opened from "已完成" takes no actions.
    Q_PROPERTY(CaseStatusNs::CaseStatus fromStatus MEMBER m_fromStatus NOTIFY infoChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY detailChanged)
    Q_PROPERTY(ExternalMediationInfo detail READ detailOrEmpty NOTIFY detailChanged)
    Q_PROPERTY(QVariantList basicCells READ basicCells NOTIFY detailChanged)
    Q_PROPERTY(bool showAgreement READ showAgreement NOTIFY detailChanged)
    Q_PROPERTY(QVariantList agreementCells READ agreementCells NOTIFY detailChanged)
    Q_PROPERTY(QVariantList annexes READ annexes NOTIFY detailChanged)
    Q_PROPERTY(QVariantList debtorCells READ debtorCells NOTIFY detailChanged)
    Q_PROPERTY(QVariantList creditorCells READ creditorCells NOTIFY detailChanged)
    Q_PROPERTY(QString recordText READ recordText NOTIFY detailChanged)
    Q_PROPERTY(QString recordContent READ recordContent NOTIFY detailChanged)
    Q_PROPERTY(QString debtorIdCard READ debtorIdCard NOTIFY detailChanged)
    Q_PROPERTY(QVariantList ruleCards READ ruleCards NOTIFY detailChanged)
    Q_PROPERTY(bool actionsOffered READ actionsOffered NOTIFY detailChanged)
    Q_PROPERTY(ItemListModel* histories READ histories CONSTANT)

public:
    explicit ExternalMediationInfoModel(QObject* parent = nullptr)
        : ExternalMediationInfoModel(nullptr, parent) {}
    explicit ExternalMediationInfoModel(MediateService* service, QObject* parent = nullptr);

    ExternalMediationInfo info() const { return m_info; }
    void setInfo(const ExternalMediationInfo& info);
    QString caseId() const { return m_info.caseId; }
    bool loaded() const { return m_detail.has_value(); }
    const std::optional<ExternalMediationInfo>& detail() const { return m_detail; }
    ExternalMediationInfo detailOrEmpty() const {
        return m_detail.value_or(ExternalMediationInfo());
    }
    RecordListModel<CaseReviewInfo>* historyRows() const { return m_histories; }
    ItemListModel* histories() const { return m_histories; }

    QVariantList basicCells() const;
    // The agreement shows for a case at the agreement stage that has one.
    bool showAgreement() const;
    QVariantList agreementCells() const;
    QVariantList annexes() const;
    QVariantList debtorCells() const;
    QVariantList creditorCells() const;
    // The mediation record, or "无".
    QString recordText() const;
    QString recordContent() const;
    QString debtorIdCard() const;
    QVariantList ruleCards() const;
    // Give back, update, record and contacts: only for a case still in mediation.
    bool actionsOffered() const;

    // The organisation is read when the page starts and kept.
    Q_INVOKABLE void start();
    // First: the busy page, a failure the error page and its toast. Otherwise silent: a
    // failure keeps what is shown.
    Q_INVOKABLE void loadData(bool isFirst = true);
    Q_INVOKABLE bool giveUpCase();
    // false (with the info toast) for an empty text.
    Q_INVOKABLE bool updateRemark(const QString& text);
    Q_INVOKABLE bool cancelReview(int historyRow);
    Q_INVOKABLE void toggleHistory(int row);

signals:
    void infoChanged();
    void detailChanged();
    void givenUp();
    void remarkSaved();
    void reviewCancelled();

private:
    ExternalMediationInfo m_info;
    CaseStatus m_fromStatus = CaseStatus::Doing;
    std::optional<Company> m_company;
    std::optional<ExternalMediationInfo> m_detail;
    RecordListModel<CaseReviewInfo>* m_histories;
    RequestSlot m_load{this};
};
