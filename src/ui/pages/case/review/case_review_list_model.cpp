/*
 * Keeps a searchable, filterable list of submitted updates beside a toolbar of status counts. The
 * search text, the filter and the organisation are read when a load starts, so whatever changes
 * them must set the member first and refresh afterwards. Showing the list, typing and choosing an
 * entry all end in refresh(false), with or without emptying the text before it. Counts are kept as
 * they arrive, and the toolbar and its indexes are built from the recognised ones alone.
 */
#include "ui/pages/case/review/case_review_list_model.h"

#include <QScopedValueRollback>
#include <QVariantMap>

#include "manager/session.h"
#include "net/service/mediate_service.h"

CaseReviewListModel::CaseReviewListModel(MediateService* service, CompanyProvider company,
                                         QObject* parent)
    : BaseRefreshListSearchModelBase(parent), m_company(std::move(company)) {
    provide(service);
    // Every load of page 1 is a reload, and a reload that fails also says why.
    connect(this, &BaseRefreshListModelBase::pageLoadFailed, this, [this](bool replace, bool) {
        if (replace) showErrorMessage();
    });
    if (!m_company) followSelectedOrganisation();
}

std::optional<Company> CaseReviewListModel::company() const {
    return m_company ? m_company() : session().selectedCompany();
}

void CaseReviewListModel::setSearchText(const QString& text) {
    if (text == m_searchText) return;
    m_searchText = text;
    emit searchTextChanged();
    // While inactive the text is only stored, and shown() loads with it later. During a clear
    // reload the flag holds this load back, since clearReload() refreshes once itself.
    if (active() && !m_clearing) keywordReload();
}

void CaseReviewListModel::shown(bool firstOrStale) {
    if (firstOrStale)
        clearReload();
    else
        keywordReload();
}

void CaseReviewListModel::clearReload() {
    {
        // A handler of the signal may write an empty searchText back, which would otherwise start
        // a second load. The rollback resets the flag at the end of this scope, before the
        // refresh.
        QScopedValueRollback clearing(m_clearing, true);
        emit clearSearchRequested();
        if (!m_searchText.isEmpty()) {
            m_searchText.clear();
            emit searchTextChanged();
        }
    }
    refresh(false);
}

void CaseReviewListModel::keywordReload() {
    refresh(false);
}

void CaseReviewListModel::selectEntry(int index) {
    const auto counts = recognisedCounts();
    // Index 0 is "全部" and index n is recognised count n - 1, so with 3 counts the indexes 0 to 3
    // are accepted.
    if (index < 0 || index > counts.size()) return;
    const auto status = index == 0 ? std::nullopt : counts.at(index - 1).status;
    // Choosing the entry already selected leaves the toolbar alone but still clears the text and
    // reloads.
    if (status != m_filter) {
        m_filter = status;
        emit toolbarChanged();
    }
    clearReload();
}

bool CaseReviewListModel::openReview(const CaseReviewItemData& item) {
    if (item.id.isEmpty()) return false;
    emit openRequested(item.id);
    return true;
}

QList<CaseReviewCountInfo> CaseReviewListModel::recognisedCounts() const {
    QList<CaseReviewCountInfo> out;
    for (const auto& c : m_counts)
        if (c.status) out.append(c);
    return out;
}

QString CaseReviewListModel::countText(qint64 count) {
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

int CaseReviewListModel::selectedEntry() const {
    if (!m_filter) return 0;
    const auto counts = recognisedCounts();
    for (qsizetype i = 0; i < counts.size(); ++i)
        if (counts.at(i).status == m_filter) return int(i) + 1;
    // The filter stays in force although no entry can be highlighted for it.
    return -1;
}

QVariantList CaseReviewListModel::toolbarEntries() const {
    const auto counts = recognisedCounts();
    const int selected = selectedEntry();
    auto entry = [selected](const QString& label, qint64 count, int index) {
        return QVariantMap{
            {QStringLiteral("text"), label + u'(' + countText(count) + u')'},
            {QStringLiteral("selected"), index == selected},
        };
    };
    // Unrecognised statuses add nothing here, so "全部" matches the sum of the entries shown.
    qint64 sum = 0;
    for (const auto& c : counts) sum += c.count;
    QVariantList out{entry(QStringLiteral("全部"), sum, 0)};
    for (qsizetype i = 0; i < counts.size(); ++i)
        out.append(entry(CaseCodes::reviewToolbarLabel(counts.at(i).status), counts.at(i).count,
                         int(i) + 1));
    return out;
}

void CaseReviewListModel::countsArrived(const Counts& counts) {
    // Equal counts are dropped, so paging back to the start does not rebuild the toolbar
    // needlessly.
    if (counts == m_counts) return;
    m_counts = counts;
    emit toolbarChanged();
}

Future<Page<CaseReviewItemData>> CaseReviewListModel::loadData(int pageNumber) {
    const auto c = company();
    // An organisation without an id is treated like none: an empty page and no request.
    if (!c || c->id.isEmpty()) return Future<Page<CaseReviewItemData>>::ready({});
    const auto status =
        m_filter ? std::optional(CaseCodes::caseReviewStatusCode(*m_filter)) : std::nullopt;
    return decltype(m_rows)::rowsOnly(service<MediateService>().getExternalMediationReviewList(
        pageNumber, c->id, status, m_searchText));
}

std::optional<Future<CaseReviewListModel::Counts>> CaseReviewListModel::loadCounts() {
    const auto c = company();
    if (!c || c->id.isEmpty()) return std::nullopt;
    // Neither keyword nor filter is sent, so the counts do not shrink with a search.
    return service<MediateService>().getExternalMediationReviewCondition(*c);
}
