/*
 * Feeds one list from two requests that share an organisation and a keyword: the rows of a page,
 * and the counts that become the toolbar. A new filter or keyword leads to a page 1 load, and the
 * counts then pass through countsArrived() before the toolbar is rebuilt. The status filter goes
 * with the rows only, so the counts still cover the other statuses while one is chosen. The note
 * model at the end loads a single bill by case id and keeps the last one that arrived.
 */
#include "ui/pages/case/repayment/repayment_list_model.h"

#include <QVariantMap>

#include "manager/session.h"
#include "net/service/case_service.h"

namespace {
// The label is a method of RepaymentInfo, so a temporary record carries the status to ask for it.
QString statusLabel(RepaymentStatus status) {
    RepaymentInfo probe;
    probe.repaymentStatus = status;
    return probe.statusLabel();
}
}  // namespace

RepaymentListModel::RepaymentListModel(CaseService* service, CompanyProvider company,
                                       QObject* parent)
    : BaseRefreshListSearchModelBase(parent), m_company(std::move(company)) {
    provide(service);
    // A pull empties the search and loads every plan again.
    setPullClearsKeyword(true);
    // Only a failed page 1 reload is reported here; a failed initial load or further page shows no
    // toast.
    connect(this, &BaseRefreshListModelBase::pageLoadFailed, this, [this](bool replace, bool init) {
        if (replace && !init) showErrorMessage();
    });
    if (!m_company) followSelectedOrganisation();
}

std::optional<Company> RepaymentListModel::company() const {
    return m_company ? m_company() : session().selectedCompany();
}

QString RepaymentListModel::countText(qint64 count) {
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QVariantList RepaymentListModel::toolbar() const {
    auto entry = [this](int status, const QString& label, qint64 count) {
        const bool selected = status < 0 ? !m_filter : m_filter && int(*m_filter) == status;
        return QVariantMap{{QStringLiteral("status"), status},
                           {QStringLiteral("text"), label + "(" + countText(count) + ")"},
                           {QStringLiteral("selected"), selected}};
    };
    QVariantList out{entry(-1, QStringLiteral("全部"), m_countsTotal)};
    for (const auto& [status, count] : m_counts)
        out.append(entry(int(status), statusLabel(status), count));
    return out;
}

void RepaymentListModel::filter(int status) {
    // Values outside 0 to TimedOut mean no filter, so the cast stays within the enum.
    m_filter = status < 0 || status > int(RepaymentStatus::TimedOut)
                   ? std::nullopt
                   : std::optional<RepaymentStatus>(RepaymentStatus(status));
    emit toolbarChanged();
    // One load per choice: emptying a keyword already reloads, so queryChanged() is called only
    // when there was none.
    if (!keyword().isEmpty())
        setKeyword(QString());  // reloads
    else
        queryChanged();
}

void RepaymentListModel::reload() {
    refresh(false);
}

void RepaymentListModel::shown(bool firstOrStale) {
    if (firstOrStale)
        initData();
    else
        reload();
}

void RepaymentListModel::countsArrived(const Counts& counts) {
    m_counts.clear();
    m_countsTotal = 0;
    // Codes without a known status are left out of both the entries and the sum, so "全部" equals
    // the sum of the entries after it.
    for (const auto& [code, count] : counts)
        if (const auto status = CaseCodes::repaymentStatusFromCode(code)) {
            m_counts.append({*status, count});
            m_countsTotal += count;
        }
    emit toolbarChanged();
}

Future<Page<RepaymentInfo>> RepaymentListModel::loadData(int pageNumber) {
    const auto c = company();
    // Without an organisation the page completes at once, empty, and no request is made.
    if (!c) return Future<Page<RepaymentInfo>>::ready({});
    std::optional<QString> process;
    if (m_filter) process = QString::number(int(*m_filter));
    return decltype(m_rows)::rowsOnly(
        service<CaseService>().getMediationRepaymentList(pageNumber, process, *c, keyword()));
}

std::optional<Future<RepaymentListModel::Counts>> RepaymentListModel::loadCounts() {
    const auto c = company();
    if (!c) return std::nullopt;
    return service<CaseService>().getMediationRepaymentSearchCondition(*c, keyword());
}

RepaymentNoteModel::RepaymentNoteModel(CaseService* service, QObject* parent) : BaseModel(parent) {
    provide(service);
}

void RepaymentNoteModel::getRepaymentBill(const QString& caseId) {
    setBusy();
    m_load.start<RepaymentInfo>(
        service<CaseService>().getMediationRepaymentBill(caseId),
        [this](const RepaymentInfo& info) {
            m_info = info;
            emit infoChanged();
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
}
