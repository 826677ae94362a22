/*
 * Pages through an organisation's cases of one status, tracks which are ticked, and receives,
 * gives up or hands over the ticked ones. loadData chooses the request from the status and the
 * stored condition. The ticks are kept twice, in m_selection for their order and in m_selectedSet
 * for lookup, so both have to change together, followed by selectionTouched. The actions translate
 * ticks into ids before sending, and on success drop the ticks concerned and refresh. columns and
 * cellText are tied together by the column keys.
 */
#include "ui/pages/case/external_mediation_list_model.h"

#include "manager/session.h"
#include "net/service/mediate_service.h"
#include "ui/dialog/dialogs.h"
#include "util/my_toast.h"

ExternalMediationListModel::ExternalMediationListModel(MediateService* service,
                                                       CompanyProvider company, QObject* parent)
    : BaseRefreshListModelBase(parent), m_company(std::move(company)) {
    provide(service);
    // A pull or a second look that fails also says why, over the cases still shown.
    connect(this, &BaseRefreshListModelBase::pageLoadFailed, this, [this](bool replace, bool init) {
        if (replace && !init) showErrorMessage();
    });
    // Nothing chosen of the organisation that went.
    connect(this, &BaseRefreshListModelBase::organisationSwitched, this,
            &ExternalMediationListModel::clearSelection);
    connect(this, &BaseRefreshListModelBase::totalChanged, this,
            &ExternalMediationListModel::totalCountChanged);
    // "All chosen" depends on the rows too: a page appended unchosen unticks the header box.
    connect(m_rows.rows(), &QAbstractItemModel::rowsInserted, this,
            &ExternalMediationListModel::selectionChanged);
    // Removal can tick the header box as well: once the last unticked row goes, those left may all
    // be chosen.
    connect(m_rows.rows(), &QAbstractItemModel::rowsRemoved, this,
            &ExternalMediationListModel::selectionChanged);
    // A provider given by the caller decides the organisation by itself, so the session's
    // selection is followed only without one.
    if (!m_company) followSelectedOrganisation();
}

// Asked again at each use instead of being stored, so a load or action works with the organisation
// current at that moment.
std::optional<Company> ExternalMediationListModel::company() const {
    return m_company ? m_company() : session().selectedCompany();
}

// Only stores and signals. The status also steers columns, cellText and loadData, but no load
// starts here.
void ExternalMediationListModel::setStatus(CaseStatus status) {
    if (status == m_status) return;
    m_status = status;
    emit statusChanged();
}

bool ExternalMediationListModel::canTransfer() const {
    if (m_status != CaseStatus::Doing) return false;
    const auto c = company();
    return c && (c->isAdmin() || c->isSuperAdmin());
}

void ExternalMediationListModel::reload() {
    refresh(false);
}

void ExternalMediationListModel::refreshByCondition(const CaseSearchCondition& condition) {
    // Stored before queryChanged, because loadData reads m_condition when it builds a request.
    m_condition = condition;
    emit conditionChanged();
    queryChanged();
}

void ExternalMediationListModel::applyFilter(const QString& debtorName, const QString& assetPkgName,
                                             const QString& mediatorName,
                                             const QString& areaAddress) {
    // Confirmed fields are sent as they are, "" included.
    CaseSearchCondition c;
    // The condition starts from its defaults, so fields not set here are dropped rather than
    // merged from an earlier condition.
    c.debtorName = debtorName;
    c.assetPkgName = assetPkgName;
    c.mediatorName = mediatorName;
    c.areaAddress = areaAddress;
    refreshByCondition(c);
}

Future<Page<ExternalMediationInfo>> ExternalMediationListModel::loadData(int pageNumber) {
    const auto c = company();
    // Without an organisation an empty page with total 0 is returned at once. No request is sent,
    // and this return leaves the ticks as they are.
    if (!c || c->id.isEmpty()) return Future<Page<ExternalMediationInfo>>::ready({{}, qint64(0)});
    // Page 1 starts the list over, so ticks on the old rows go. Later pages only extend the list
    // and keep them. This happens before the answer arrives, so a failed first page has cleared
    // the ticks too.
    if (pageNumber == 1) clearSelection();
    auto& mediate = service<MediateService>();
    // Reclaimed cases have a request of their own; the other statuses share one and are told apart
    // by the list code, "" if the status has none.
    const auto page = m_status == CaseStatus::Reclaimed
                          ? mediate.getMediationReclaimedList(pageNumber, *c, m_condition)
                          : mediate.getExternalMediationList(
                                pageNumber, CaseStatusText::listCode(m_status).value_or(QString()),
                                *c, m_condition);
    return page.map([](const ExternalMediationResponse& response) {
        return Page<ExternalMediationInfo>{response.content, response.totalElements};
    });
}

// Ticks are keyed by case id, so a row without one cannot be ticked; nor can a closed case.
bool ExternalMediationListModel::canSelect(const ExternalMediationInfo& info) const {
    return selectable() && !info.caseId.isEmpty() && !info.isClosed();
}

bool ExternalMediationListModel::hasSelectedAll() const {
    // Without this, a list in which no row can be ticked would count as fully chosen.
    if (m_selection.isEmpty()) return false;
    const auto& all = m_rows.rows()->rows();
    // Rows that cannot be ticked are passed over. With A and B ticked and a closed C beside them
    // the result is true; a further unticked D that can be chosen makes it false.
    for (const auto& info : all)
        if (canSelect(info) && !m_selectedSet.contains(info.caseId)) return false;
    return true;
}

void ExternalMediationListModel::setSelectState(const ExternalMediationInfo& info, bool selected) {
    // A row that cannot be ticked changes neither the ticks nor the revision.
    if (!canSelect(info)) return;
    const bool present = m_selectedSet.contains(info.caseId);
    if (selected && !present) {
        m_selection.append(info.caseId);
        m_selectedSet.insert(info.caseId);
    } else {
        m_selection.removeAll(info.caseId);
        m_selectedSet.remove(info.caseId);
    }
    selectionTouched();
}

void ExternalMediationListModel::setAllSelectState(bool selected) {
    // Both directions begin from nothing, so after choosing all the order is that of the rows, not
    // of earlier ticks. Only rows already loaded are covered, and a case id found in two rows is
    // added once.
    m_selection.clear();
    m_selectedSet.clear();
    if (selected)
        for (const auto& info : m_rows.rows()->rows())
            if (canSelect(info) && !m_selectedSet.contains(info.caseId)) {
                m_selection.append(info.caseId);
                m_selectedSet.insert(info.caseId);
            }
    selectionTouched();
}

bool ExternalMediationListModel::isSelected(const QString& caseId) const {
    return !caseId.isEmpty() && m_selectedSet.contains(caseId);
}

void ExternalMediationListModel::clearSelection() {
    // With nothing ticked there is no signal and no new revision, which matters because each first
    // page comes through here.
    if (m_selection.isEmpty()) return;
    m_selection.clear();
    m_selectedSet.clear();
    selectionTouched();
}

// To be called after the two containers agree again. The revision moves on even if the number of
// ticks ends up the same, as when one case is unticked and another ticked.
void ExternalMediationListModel::selectionTouched() {
    ++m_selectionRevision;
    emit selectionChanged();
}

// In the order of ticking. Ids of spaces alone are left out; the others are returned untrimmed.
QStringList ExternalMediationListModel::chosenIds() const {
    QStringList ids;
    for (const QString& id : m_selection)
        if (!id.trimmed().isEmpty()) ids.append(id);
    return ids;
}

bool ExternalMediationListModel::caseReceiving(const ExternalMediationInfo& info) {
    if (actionRunning()) return false;
    const auto c = company();
    if (!info.hasIds() || !c) {
        toast().showError(QStringLiteral("案件数据出错"));
        return false;
    }
    // Copied for the success handler, which runs after info, a reference, may be gone. The request
    // itself goes by info.id, while the ticks go by the case id.
    const QString caseId = info.caseId;
    return runAction<Done>(
        showProgressDialog(service<MediateService>().externalMediateReceiving(info.id, *c)),
        [this, caseId](const Done&) {
            // remove reports whether the case was ticked, so receiving an unticked row emits no
            // selection change. Ticks on other cases are not touched here.
            if (m_selectedSet.remove(caseId)) {
                m_selection.removeAll(caseId);
                selectionTouched();
            }
            toast().showSuccess(QStringLiteral("接单成功"));
            refresh(false);
            emit received();
        });
}

bool ExternalMediationListModel::caseBatchReceiving() {
    if (actionRunning()) return false;
    // The request wants record ids but the ticks hold case ids, so the loaded rows translate them,
    // in row order. For rows 7/A, 8/B and 9/C with C and B ticked, the ids sent are 8 and 9.
    QStringList ids;
    for (const auto& info : m_rows.rows()->rows())
        if (!info.id.isEmpty() && !info.caseId.isEmpty() && m_selectedSet.contains(info.caseId))
            ids.append(info.id);
    const auto c = company();
    // One message covers both cases, nothing usable ticked and no organisation.
    if (ids.isEmpty() || !c) {
        toast().showError(QStringLiteral("请选择案件"));
        return false;
    }
    return runAction<Done>(
        showProgressDialog(service<MediateService>().externalMediateBatchReceiving(ids, *c)),
        [this](const Done&) {
            clearSelection();
            toast().showSuccess(QStringLiteral("接单成功"));
            refresh(false);
            emit received();
        });
}

// Shows the toast itself, which is why giveUpCase can return without a word when this is false.
bool ExternalMediationListModel::checkGiveUp() {
    if (chosenIds().isEmpty()) {
        toast().showError(QStringLiteral("请先选择案件"));
        return false;
    }
    return true;
}

bool ExternalMediationListModel::giveUpCase() {
    // The running test comes first, so a second call during an action shows no toast.
    if (actionRunning() || !checkGiveUp()) return false;
    return runAction<Done>(
        showProgressDialog(service<MediateService>().giveUpExternalMediation(chosenIds())),
        [this](const Done&) {
            // The ids were handed to the request before it started, so clearing the ticks here
            // cannot affect what was sent.
            clearSelection();
            toast().showSuccess(QStringLiteral("退单成功"));
            refresh(false);
            emit givenUp();
        });
}

// Builds the maps that ExternalMediationDelayOrDistributeModel takes as its cases, so the keys
// must stay the same as those it reads. The order is that of the rows, and an empty result has
// already shown its toast.
QVariantList ExternalMediationListModel::transferSelection() {
    QVariantList out;
    for (const auto& info : m_rows.rows()->rows())
        if (!info.caseId.isEmpty() && m_selectedSet.contains(info.caseId))
            out.append(QVariantMap{{QStringLiteral("caseId"), info.caseId},
                                   {QStringLiteral("caseNo"), info.caseNo}});
    if (out.isEmpty()) toast().showError(QStringLiteral("请先选择案件"));
    return out;
}

QVariantList ExternalMediationListModel::columns() const {
    // Titles contain Chinese and need UTF-8 decoding; the keys are plain ASCII, so Latin-1 is
    // enough. A key must match one tested in cellText to get a text: "action" matches none and
    // yields "".
    auto col = [](const char* title, int flex, const char* key) {
        return QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("flex"), flex},
                           {QStringLiteral("key"), QString::fromLatin1(key)}};
    };
    switch (m_status) {
        case CaseStatus::Pending:
            return {col("资产包名称", 3, "assetPkgName"),
                    col("债务方", 2, "debtorName"),
                    col("管辖地址", 4, "debtorDomicile"),
                    col("调解金额(元)", 2, "delegationAmount"),
                    col("预计补贴(元)", 2, "estimatedSubsidy"),
                    col("操作", 1, "action")};
        // Both statuses use the same columns; where their contents differ, cellText decides by
        // m_status.
        case CaseStatus::Doing:
        case CaseStatus::Completed:
            return {col("案件编号", 3, "caseNo"),
                    col("债务方", 2, "debtorName"),
                    col("管辖地址", 2, "debtorDomicileArea"),
                    col("调解金额(元)", 2, "delegationAmount"),
                    col("剩余调解金额(元)", 2, "remainingMediationAmount"),
                    col("调解员", 2, "mediator"),
                    col("预估补贴(元)", 2, "estimatedSubsidy"),
                    col("已得补贴(元)", 2, "subsidiesReceived"),
                    col("案件状态", 2, "status"),
                    col("操作", 2, "action")};
        case CaseStatus::Reclaimed:
            return {col("案件编号", 1, "caseNo"),
                    col("债务方", 1, "debtorName"),
                    col("管辖地址", 1, "debtorDomicileArea"),
                    col("调解员", 1, "mediator"),
                    col("案件状态", 1, "status"),
                    col("回收时间", 1, "recycleTime")};
    }
    // Reached only for a status not handled above, which then has no columns.
    return {};
}

QString ExternalMediationListModel::cellText(const ExternalMediationInfo& info,
                                             const QString& key) const {
    const bool completed = m_status == CaseStatus::Completed;
    if (key == QLatin1String("assetPkgName")) return info.assetPkgName;
    if (key == QLatin1String("caseNo")) return info.caseNo;
    if (key == QLatin1String("debtorName")) return info.debtorName;
    if (key == QLatin1String("debtorDomicile")) return info.debtorDomicile;
    if (key == QLatin1String("debtorDomicileArea")) return info.debtorDomicileArea;
    if (key == QLatin1String("mediator")) return info.mediator;
    if (key == QLatin1String("delegationAmount")) return info.delegationAmountText();
    if (key == QLatin1String("estimatedSubsidy")) return info.estimatedSubsidyText();
    if (key == QLatin1String("subsidiesReceived")) return info.subsidiesReceivedText();
    // The completed list shows "0" however much the row itself still holds.
    if (key == QLatin1String("remainingMediationAmount"))
        return completed ? QStringLiteral("0") : info.remainingMediationAmountText();
    // In the completed and reclaimed lists the list decides the wording and the row's own status
    // is ignored; elsewhere the row describes itself.
    if (key == QLatin1String("status")) {
        if (completed) return QStringLiteral("已完成");
        if (m_status == CaseStatus::Reclaimed) return QStringLiteral("已回收");
        return info.statusDescription();
    }
    if (key == QLatin1String("recycleTime")) return info.recycleDate();
    return {};
}
