#pragma once

#include <QList>
#include <optional>

#include "model/entity/company.h"
#include "net/api/async.h"
#include "view_model/base/base_model.h"
#include "view_model/base/item_list_model.h"
#include "view_model/base/session_request_slot.h"

class QQmlEngine;
class QJSEngine;
class AddressService;

// The user's organisations and the selected (working) one, whose data the other tabs show.
// The selection and a copy of the list are kept per phone number in the preference store.
//
// Two kinds of change signal: contentChanged keeps bindings current after every change;
// selectedCompanyChanged (with revision and BaseModel::changed) is the notification that
// pages rebuild on, and fires only where the selection rules call for it.
class CompanySelectModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Rows: one Company per organisation (role "item"), in the server's order.
    Q_PROPERTY(ItemListModel* list READ list CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY contentChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY contentChanged)
    Q_PROPERTY(Company selected READ selectedOrEmpty NOTIFY contentChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY contentChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY contentChanged)
    Q_PROPERTY(QString selectedRoleLabel READ selectedRoleLabel NOTIFY contentChanged)
    Q_PROPERTY(bool selectedIsStaff READ selectedIsStaff NOTIFY contentChanged)
    // Row of the selected organisation in list, -1 when none.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY contentChanged)
    // Counts selection notifications; pages bind to it to rebuild.
    Q_PROPERTY(int revision READ revision NOTIFY selectedCompanyChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    // No default arguments: Qt 6.4 builds a QML singleton with a default constructor in
    // preference to create(), which would give QML a second, empty model.
    explicit CompanySelectModel(AddressService* service, QObject* parent = nullptr);
    static CompanySelectModel& instance();
    static CompanySelectModel* create(QQmlEngine*, QJSEngine*);

    const QList<Company>& companies() const { return m_companies; }
    // The one copy is the session's; this model chooses it.
    const std::optional<Company>& selectedCompany() const;
    bool sameList() const { return m_sameList; }

    // After sign-in and at start-up: the cached list first (silently), then the server's.
    // Failures are swallowed; the future finishes when the fetch is over.
    Future<Done> preLoad();
    // Fetches the organisations again; a failure shows a toast and changes nothing.
    // loadFinished reports the outcome.
    Q_INVOKABLE void loadData();
    void setSelectedCompanies(const QList<Company>& list, bool notify = true);
    void upSelectedCompany(const std::optional<Company>& company, bool notify = true);
    // On sign-out: forgets everything in memory; the stored selection stays for the next
    // sign-in of the same phone number. Replies still on their way are dropped.
    Q_INVOKABLE void reset();

    // The menu's choice.
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void selectById(const QString& id);
    // Opening the menu reloads the list; whether there is anything to show right now.
    Q_INVOKABLE bool openMenu();

    ItemListModel* list() const { return m_list; }
    bool loading() const { return m_fetch.running(); }
    int count() const { return int(m_companies.size()); }
    bool hasSelection() const { return selectedCompany().has_value(); }
    Company selectedOrEmpty() const { return selectedCompany().value_or(Company()); }
    QString selectedId() const { return selectedCompany() ? selectedCompany()->id : QString(); }
    QString selectedName() const;
    QString selectedRoleLabel() const {
        return selectedCompany() ? selectedCompany()->roleLabel() : QString();
    }
    bool selectedIsStaff() const { return selectedCompany() && selectedCompany()->isStaff(); }
    int selectedIndex() const;
    int revision() const { return m_revision; }

signals:
    void selectedCompanyChanged();
    void contentChanged();
    // The list itself differs from the one before (joined, left, renamed): the address book
    // follows it.
    void organisationsChanged();
    void loadFinished(bool ok);
    void loadingChanged();

private:
    AddressService& service() const;
    Future<QList<Company>> fetch(std::function<void(const QList<Company>&)> onValue,
                                 std::function<void(const AppError&)> onError);

    QList<Company> m_companies;
    bool m_sameList = false;
    int m_revision = 0;
    RecordListModel<Company>* m_list;
    AddressService* m_service;
    // The fetch in flight; a newer one or reset() drops it, so a reply for the previous
    // session cannot fill the next one.
    SessionRequestSlot m_fetch{this};
};
