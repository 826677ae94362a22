#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

#include "model/entity/case_review_info.h"
#include "model/entity/company.h"
#include "view_model/base/base_refresh_list_model.h"

class MediateService;

// The submitted updates of the selected organisation under the case tab's last tab, 20 to a
// page, filtered by review status and searched by debtor name, with the count of each
// status for the toolbar.
//
// The list never shows the busy page: every load is a reload of page 1 over the cards
// already shown. That is why the search box's text is held here (`searchText`) rather than
// in the base's keyword, whose setter reloads with the busy page.
// The counts are page 1's extras.
class CaseReviewListModel : public BaseRefreshListSearchModelBase {
    Q_OBJECT
    QML_ELEMENT
    // The case page's search box; a new text while active is a keyword reload.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The toolbar: [{text, selected}], "全部" first.
    Q_PROPERTY(QVariantList toolbarEntries READ toolbarEntries NOTIFY toolbarChanged)
    // The highlighted entry; -1 when the filter's status is not among the counts.
    Q_PROPERTY(int selectedEntry READ selectedEntry NOTIFY toolbarChanged)
public:
    using CompanyProvider = std::function<std::optional<Company>()>;

    explicit CaseReviewListModel(QObject* parent = nullptr)
        : CaseReviewListModel(nullptr, {}, parent) {}
    // No provider: the session's selected organisation.
    CaseReviewListModel(MediateService* service, CompanyProvider company,
                        QObject* parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    // The filter; none means every status.
    std::optional<CaseReviewStatus> statusFilter() const { return m_filter; }
    // The last counts that arrived, in the server's order, unrecognised codes included.
    const QList<CaseReviewCountInfo>& counts() const { return m_counts; }
    QVariantList toolbarEntries() const;
    int selectedEntry() const;
    // How a count reads on the toolbar: "99+" from 100.
    static QString countText(qint64 count);
    RecordListModel<CaseReviewItemData>* rows() const { return m_rows.rows(); }
    CaseReviewItemData itemAt(int row) const { return m_rows.at(row); }

    // Empties the case page's search box, then page 1 without keyword.
    Q_INVOKABLE void clearReload();
    // Page 1 with the search box's text.
    Q_INVOKABLE void keywordReload();
    // Filters by the entry's status ("全部": none) and makes a clear reload.
    Q_INVOKABLE void selectEntry(int index);
    // Asks the page to open the review; refused (false) for an item without its own id.
    Q_INVOKABLE bool openReview(const CaseReviewItemData& item);

signals:
    void searchTextChanged();
    void toolbarChanged();
    // The case page should empty its search box.
    void clearSearchRequested();
    void openRequested(const QString& reviewId);

protected:
    // Loads again on every showing: a clear reload the first time and after an organisation
    // switch, else with the search box's text.
    void shown(bool firstOrStale) override;

private:
    using Counts = QList<CaseReviewCountInfo>;
    Future<Page<CaseReviewItemData>> loadData(int pageNumber);
    // Not needed for the rows: a failure keeps the counts shown.
    std::optional<Future<Counts>> loadCounts();
    void countsArrived(const Counts& counts);
    std::optional<Company> company() const;
    // The counts of recognised statuses, in the server's order.
    QList<CaseReviewCountInfo> recognisedCounts() const;

    CompanyProvider m_company;
    QString m_searchText;
    std::optional<CaseReviewStatus> m_filter;
    QList<CaseReviewCountInfo> m_counts;
    // Set while the case page empties its box for a clear reload, which reloads by itself.
    bool m_clearing = false;
    PagedRows<CaseReviewItemData, Counts> m_rows{this, [this](int page) { return loadData(page); },
                                                 [this] { return loadCounts(); },
                                                 [this](const Counts& c) { countsArrived(c); }};
};
