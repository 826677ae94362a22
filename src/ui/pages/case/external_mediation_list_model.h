#pragma once

#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "model/entity/case_status.h"
#include "model/entity/company.h"
#include "model/entity/external_mediation_info.h"
#include "view_model/base/base_refresh_list_model.h"

class MediateService;

// The cases of the selected organisation in one status, 100 to a page, with the selection
// the bottom buttons act on. Every page-1 load empties the selection.
class ExternalMediationListModel : public BaseRefreshListModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CaseStatusNs::CaseStatus status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(CaseSearchCondition condition READ condition NOTIFY conditionChanged)
    Q_PROPERTY(int selectionRevision READ selectionRevision NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelectedAll READ hasSelectedAll NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelectedCase READ hasSelectedCase NOTIFY selectionChanged)
    // What the rows and the bottom offer in this status for the selected organisation.
    Q_PROPERTY(bool selectable READ selectable NOTIFY statusChanged)
    Q_PROPERTY(bool canBatchReceive READ canBatchReceive NOTIFY statusChanged)
    Q_PROPERTY(bool canGiveUp READ canGiveUp NOTIFY statusChanged)
    Q_PROPERTY(bool canTransfer READ canTransfer NOTIFY changed)
    // The table of this status: [{title, flex, key}], the action column keyed "action".
    Q_PROPERTY(QVariantList columns READ columns NOTIFY statusChanged)
public:
    using CompanyProvider = std::function<std::optional<Company>()>;

    explicit ExternalMediationListModel(QObject* parent = nullptr)
        : ExternalMediationListModel(nullptr, {}, parent) {}
    // No provider: the session's selected organisation.
    ExternalMediationListModel(MediateService* service, CompanyProvider company,
                               QObject* parent = nullptr);

    CaseStatus status() const { return m_status; }
    void setStatus(CaseStatus status);
    int totalCount() const { return int(total()); }
    RecordListModel<ExternalMediationInfo>* rows() const { return m_rows.rows(); }
    ExternalMediationInfo itemAt(int row) const { return m_rows.at(row); }
    CaseSearchCondition condition() const { return m_condition; }
    const QStringList& selection() const { return m_selection; }

    int selectionRevision() const { return m_selectionRevision; }
    int selectedCount() const { return int(m_selection.size()); }
    // Every loaded case that can be chosen is chosen.
    bool hasSelectedAll() const;
    bool hasSelectedCase() const { return !m_selection.isEmpty(); }
    bool selectable() const {
        return m_status == CaseStatus::Pending || m_status == CaseStatus::Doing;
    }
    bool canBatchReceive() const { return m_status == CaseStatus::Pending; }
    bool canGiveUp() const { return m_status == CaseStatus::Doing; }
    // Administrators and super administrators of the selected organisation.
    bool canTransfer() const;

    QVariantList columns() const;
    // What the cell of `key` shows for a case in this status.
    Q_INVOKABLE QString cellText(const ExternalMediationInfo& info, const QString& key) const;
    // Whether the row offers "更新": cases in mediation that are not closed.
    Q_INVOKABLE bool canUpdate(const ExternalMediationInfo& info) const {
        return m_status == CaseStatus::Doing && !info.isClosed();
    }

    // Page 1 again, the load error (if any) as a toast: a pull, a tab shown again.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void refreshByCondition(const CaseSearchCondition& condition);
    // From the filter panel's four texts.
    Q_INVOKABLE void applyFilter(const QString& debtorName, const QString& assetPkgName,
                                 const QString& mediatorName, const QString& areaAddress);

    // A case without caseId, or closed, is ignored.
    Q_INVOKABLE void setSelectState(const ExternalMediationInfo& info, bool selected);
    Q_INVOKABLE void setAllSelectState(bool selected);
    Q_INVOKABLE bool isSelected(const QString& caseId) const;
    // Whether the row's check box can be ticked.
    Q_INVOKABLE bool canSelect(const ExternalMediationInfo& info) const;

    // Each runs under the progress overlay; false when refused before any request.
    Q_INVOKABLE bool caseReceiving(const ExternalMediationInfo& info);
    Q_INVOKABLE bool caseBatchReceiving();
    // Before asking to confirm a give-back: false (with the toast) when nothing is chosen.
    Q_INVOKABLE bool checkGiveUp();
    Q_INVOKABLE bool giveUpCase();
    // The chosen cases as [{caseId, caseNo}] in list order, for the transfer page; empty
    // (with the toast) when nothing is chosen.
    Q_INVOKABLE QVariantList transferSelection();

signals:
    void statusChanged();
    void totalCountChanged();
    void conditionChanged();
    void selectionChanged();
    void received();
    void givenUp();

private:
    Future<Page<ExternalMediationInfo>> loadData(int pageNumber);
    std::optional<Company> company() const;
    // The chosen case ids, without the empty ones.
    QStringList chosenIds() const;
    void clearSelection();
    void selectionTouched();

    CompanyProvider m_company;
    CaseStatus m_status = CaseStatus::Pending;
    CaseSearchCondition m_condition;
    QStringList m_selection;  // in the order chosen
    QSet<QString> m_selectedSet;
    int m_selectionRevision = 0;
    PagedRows<ExternalMediationInfo> m_rows{this, [this](int page) { return loadData(page); }};
};
