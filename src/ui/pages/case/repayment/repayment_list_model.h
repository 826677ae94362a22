#pragma once

#include <QVariantList>
#include <functional>
#include <optional>

#include "model/entity/case_records.h"
#include "model/entity/company.h"
#include "view_model/base/base_refresh_list_model.h"

class CaseService;

// The repayment plans of the selected organisation, 20 to a page, filtered by status and
// searched by debtor; the status counts are page 1's extras.
class RepaymentListModel : public BaseRefreshListSearchModelBase {
    Q_OBJECT
    QML_ELEMENT
    // [{status (-1 for all), text, selected}]: "全部" first, then the server's statuses.
    Q_PROPERTY(QVariantList toolbar READ toolbar NOTIFY toolbarChanged)
public:
    using CompanyProvider = std::function<std::optional<Company>()>;

    explicit RepaymentListModel(QObject* parent = nullptr)
        : RepaymentListModel(nullptr, {}, parent) {}
    RepaymentListModel(CaseService* service, CompanyProvider company, QObject* parent = nullptr);

    QVariantList toolbar() const;
    std::optional<RepaymentStatus> statusFilter() const { return m_filter; }
    // The sum of the status counts ("全部").
    qint64 countsTotal() const { return m_countsTotal; }
    RecordListModel<RepaymentInfo>* rows() const { return m_rows.rows(); }
    // "99+" from 100 on.
    static QString countText(qint64 count);

    // -1 for all. Empties the keyword and reloads page 1.
    Q_INVOKABLE void filter(int status);
    // Page 1 again with the keyword; the load error, if any, as a toast.
    Q_INVOKABLE void reload();

signals:
    void toolbarChanged();

protected:
    // The first showing (and one after an organisation switch) loads with the busy page;
    // every later showing reloads page 1 over the cards.
    void shown(bool firstOrStale) override;

private:
    using Counts = QList<QPair<QString, qint64>>;
    Future<Page<RepaymentInfo>> loadData(int pageNumber);
    std::optional<Future<Counts>> loadCounts();
    void countsArrived(const Counts& counts);
    std::optional<Company> company() const;

    CompanyProvider m_company;
    std::optional<RepaymentStatus> m_filter;
    QList<QPair<RepaymentStatus, qint64>> m_counts;
    qint64 m_countsTotal = 0;
    PagedRows<RepaymentInfo, Counts> m_rows{this, [this](int page) { return loadData(page); },
                                            [this] { return loadCounts(); },
                                            [this](const Counts& c) { countsArrived(c); }};
};

// One repayment note.
class RepaymentNoteModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RepaymentInfo info READ info NOTIFY infoChanged)
public:
    explicit RepaymentNoteModel(QObject* parent = nullptr) : RepaymentNoteModel(nullptr, parent) {}
    explicit RepaymentNoteModel(CaseService* service, QObject* parent = nullptr);
    RepaymentInfo info() const { return m_info; }
    Q_INVOKABLE void getRepaymentBill(const QString& caseId);

signals:
    void infoChanged();

private:
    RepaymentInfo m_info;
    RequestSlot m_load{this};
};
