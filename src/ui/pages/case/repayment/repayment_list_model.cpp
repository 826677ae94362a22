#include "ui/pages/case/repayment/repayment_list_model.h"

#include <QVariantMap>

#include "manager/session.h"
#include "net/service/case_service.h"

namespace {
QString statusLabel(RepaymentStatus status) {
    RepaymentInfo probe;
    probe.repaymentStatus = status;
    return probe.statusLabel();
}
}  // namespace

RepaymentListModel::RepaymentListModel(CaseService* service, CompanyProvider company,
                                       QObject* parent)
    : BaseRefreshListSearchModel<RepaymentInfo>(parent),
      m_service(service),
      m_company(std::move(company)) {
    connect(this, &BaseRefreshListModelBase::pageLoadFailed, this, [this](bool replace, bool init) {
        if (replace && !init) showErrorMessage();
    });
    if (!m_company) followSelectedOrganisation();
}

CaseService& RepaymentListModel::service() const {
    return m_service ? *m_service : CaseService::instance();
}

std::optional<Company> RepaymentListModel::company() const {
    return m_company ? m_company() : Session::instance().selectedCompany();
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
    QVariantList out{entry(-1, QStringLiteral("全部"), m_total)};
    for (const auto& [status, count] : m_counts)
        out.append(entry(int(status), statusLabel(status), count));
    return out;
}

void RepaymentListModel::filter(int status) {
    m_filter = status < 0 || status > int(RepaymentStatus::TimedOut)
                   ? std::nullopt
                   : std::optional<RepaymentStatus>(RepaymentStatus(status));
    emit toolbarChanged();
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

Future<QList<RepaymentInfo>> RepaymentListModel::loadData(int pageNumber, const QString& keyword) {
    const auto c = company();
    if (!c) return Future<QList<RepaymentInfo>>::ready({});
    if (pageNumber == 1)
        m_countsRequest.start<QList<QPair<QString, qint64>>>(
            service().getMediationRepaymentSearchCondition(*c, keyword),
            [this](const QList<QPair<QString, qint64>>& counts) {
                m_counts.clear();
                m_total = 0;
                for (const auto& [code, count] : counts)
                    if (const auto status = CaseCodes::repaymentStatusFromCode(code)) {
                        m_counts.append({*status, count});
                        m_total += count;
                    }
                emit toolbarChanged();
            });
    std::optional<QString> process;
    if (m_filter) process = QString::number(int(*m_filter));
    return service().getMediationRepaymentList(pageNumber, process, *c, keyword);
}

RepaymentNoteModel::RepaymentNoteModel(CaseService* service, QObject* parent)
    : BaseModel(parent), m_service(service) {}

void RepaymentNoteModel::getRepaymentBill(const QString& caseId) {
    setBusy();
    CaseService& s = m_service ? *m_service : CaseService::instance();
    m_load.start<RepaymentInfo>(
        s.getMediationRepaymentBill(caseId),
        [this](const RepaymentInfo& info) {
            m_info = info;
            emit infoChanged();
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
}
