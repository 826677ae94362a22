#pragma once

#include <QVariantList>
#include <functional>
#include <optional>

#include "model/entity/case_records.h"
#include "model/entity/company.h"
#include "view_model/base/base_refresh_list_model.h"

class CaseService;

// The repayment plans of the selected organisation, 20 to a page, filtered by status and
// searched by debtor; the status counts come beside every page 1.
// moc and the QML type registrar are shown the QObject base (see NoticeListModel).
#ifdef Q_MOC_RUN
class RepaymentListModel : public BaseRefreshListSearchModelBase {
#else
class RepaymentListModel : public BaseRefreshListSearchModel<RepaymentInfo> {
#endif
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
    std::optional<RepaymentStatus> statusFilter() const {
        return m_filter;
    }
    qint64 total() const {
        return m_total;
    }
    // "99+" from 100 on.
    static QString countText(qint64 count);

    // -1 for all. Empties the keyword and reloads page 1.
    Q_INVOKABLE void filter(int status);
    // Page 1 again with the keyword; the load error, if any, as a toast.
    Q_INVOKABLE void reload();

signals:
    void toolbarChanged();

protected:
    Future<QList<RepaymentInfo>> loadData(int pageNumber, const QString& keyword) override;
    // The first showing (and one after an organisation switch) loads with the busy page;
    // every later showing reloads page 1 over the cards.
    void shown(bool firstOrStale) override;

private:
    CaseService& service() const;
    std::optional<Company> company() const;

    CaseService* m_service;
    CompanyProvider m_company;
    std::optional<RepaymentStatus> m_filter;
    QList<QPair<RepaymentStatus, qint64>> m_counts;
    qint64 m_total = 0;
    RequestSlot m_countsRequest{this};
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
    CaseService* m_service;
    RepaymentInfo m_info;
    RequestSlot m_load{this};
};
