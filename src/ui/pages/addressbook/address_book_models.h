#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

#include "model/entity/organization_records.h"
#include "net/service/address_service.h"
#include "view_model/base/base_list_model.h"

// Shared by the address book and the creation form: whether the form holds unsaved input.
// The form installs its question; without one nothing is unsaved.
class CreateCompanyController : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    void setEditingQuery(std::function<bool()> query) { m_query = std::move(query); }
    Q_INVOKABLE bool isEditing() const { return m_query ? m_query() : false; }

private:
    std::function<bool()> m_query;
};

// The address book: the user's organisations with their members, loaded whole, and which
// entry of the left column is chosen (0 join, 1 create, 2 history, 3 on the organisations).
class AddressBookListModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int chosenEntry READ chosenEntry NOTIFY chosenEntryChanged)
    // Counts the loads that arrived: an organisation pane is made afresh for each.
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    // The organisation of the chosen entry, when it is one.
    Q_PROPERTY(AddressListItem chosenItem READ chosenItem NOTIFY chosenItemChanged)
    Q_PROPERTY(CreateCompanyController* creation MEMBER m_creation NOTIFY creationChanged)
    // The request the creation form opens with (a refused one being edited), or nothing; a
    // new one makes the form afresh (creationRound).
    Q_PROPERTY(QVariant pendingCreation READ pendingCreation NOTIFY creationChanged)
    Q_PROPERTY(int creationRound READ creationRound NOTIFY creationChanged)
public:
    static constexpr int kFixedEntries = 3;

    explicit AddressBookListModel(QObject* parent = nullptr)
        : AddressBookListModel(nullptr, parent) {}
    explicit AddressBookListModel(AddressService* service, QObject* parent = nullptr);

    int chosenEntry() const { return m_chosen; }
    int generation() const { return m_generation; }
    AddressListItem chosenItem() const { return rows()->at(m_chosen - kFixedEntries); }
    CreateCompanyController* creation() const { return m_creation; }
    void setCreation(CreateCompanyController* creation);
    RecordListModel<AddressListItem>* rows() const { return m_rows.rows(); }

    // A tap on an entry: nothing when it is chosen already; asks first (leaveRequested) while
    // the creation form holds unsaved input.
    Q_INVOKABLE void choose(int entry);
    // The answer "是" to that question, or a choice that needs none.
    Q_INVOKABLE void chooseNow(int entry);
    // Opens the creation form filled with a request (from the application history).
    Q_INVOKABLE void showCreateCompany(const QVariant& info);
    QVariant pendingCreation() const { return m_pendingCreation; }
    int creationRound() const { return m_creationRound; }
    // Asks to join an organisation under the progress overlay; joined() on success, the error
    // toast on failure.
    Q_INVOKABLE bool joinCompany(const QString& companyId);

signals:
    void chosenEntryChanged();
    void chosenItemChanged();
    void generationChanged();
    void creationChanged();
    void leaveRequested(int entry);
    void joined();

private:
    Future<QList<AddressListItem>> loadData();
    // The first organisation when there is one, else joining.
    void settleChoice();

    int m_chosen = -1;
    int m_generation = 0;
    QVariant m_pendingCreation;
    int m_creationRound = 0;
    CreateCompanyController* m_creation = nullptr;
    ListRows<AddressListItem> m_rows{this, [this] { return loadData(); }};
};

// The member search: the user's organisations with the members whose name matches.
class AddressListSearchModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString keyword READ keyword NOTIFY keywordChanged)
public:
    explicit AddressListSearchModel(QObject* parent = nullptr)
        : AddressListSearchModel(nullptr, parent) {}
    explicit AddressListSearchModel(AddressService* service, QObject* parent = nullptr);

    QString keyword() const { return m_keyword; }
    RecordListModel<AddressListItem>* rows() const { return m_rows.rows(); }
    // A submitted search, loaded with the busy page even when the keyword is the same.
    Q_INVOKABLE void search(const QString& keyword);

signals:
    void keywordChanged();

private:
    Future<QList<AddressListItem>> loadData();

    QString m_keyword;
    ListRows<AddressListItem> m_rows{this, [this] { return loadData(); }};
};

// One member's page: contact, order status and what the viewer may do to the member.
class MemberInfoModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Emp member READ member WRITE setMember NOTIFY memberChanged)
    Q_PROPERTY(QString shownMobile READ shownMobile NOTIFY memberChanged)
    Q_PROPERTY(QString orderStatusText READ orderStatusText NOTIFY memberChanged)
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY memberChanged)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY memberChanged)
    // "设置为管理员" / "取消管理员"; none when the viewer may not change the role.
    Q_PROPERTY(QString roleButtonText READ roleButtonText NOTIFY memberChanged)
public:
    explicit MemberInfoModel(QObject* parent = nullptr) : MemberInfoModel(nullptr, parent) {}
    explicit MemberInfoModel(AddressService* service, QObject* parent = nullptr);

    const Emp& member() const { return m_member; }
    void setMember(const Emp& member);
    QString shownMobile() const { return m_member.shownMobile(); }
    QString orderStatusText() const;
    bool canLeave() const { return action() == Action::leave; }
    bool canRemove() const { return action() == Action::remove || action() == Action::manage; }
    QString roleButtonText() const;

    // Leaving ("退出") or removing ("移除"), under the progress overlay; resigned() on success.
    Q_INVOKABLE bool applyResign();
    Q_INVOKABLE bool setAdmin();

signals:
    void memberChanged();
    void resigned();
    void roleChanged();

private:
    enum class Action { none, leave, remove, manage };
    Action action() const;
    bool isAdmin() const { return m_member.role == QStringLiteral("0"); }

    Emp m_member;
};

// An organisation pane: the organisation, refreshed, and its count of pending requests.
class CompanyInfoModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Company company READ company NOTIFY companyChanged)
    Q_PROPERTY(int applyNum READ applyNum NOTIFY applyNumChanged)
    // "99+" from 100 on; none below 1.
    Q_PROPERTY(QString applyBadge READ applyBadge NOTIFY applyNumChanged)
    // The settings page: the switch, its label and value rows ({label, value}), and what the
    // editors start from.
    Q_PROPERTY(bool hidesMobile READ hidesMobile NOTIFY companyChanged)
    Q_PROPERTY(QVariantList mainRows READ mainRows NOTIFY companyChanged)
    Q_PROPERTY(QVariantList adminRows READ adminRows NOTIFY companyChanged)
    Q_PROPERTY(QString serviceAreaIds READ serviceAreaIds NOTIFY companyChanged)
    Q_PROPERTY(int nickNameLimit READ nickNameLimit CONSTANT)
public:
    static constexpr int kDescriptionLimit = 200;

    explicit CompanyInfoModel(QObject* parent = nullptr) : CompanyInfoModel(nullptr, parent) {}
    explicit CompanyInfoModel(AddressService* service, QObject* parent = nullptr);

    const Company& company() const { return m_company; }
    Q_INVOKABLE void setCompany(const Company& company);
    int applyNum() const { return m_applyNum; }
    QString applyBadge() const;

    // Both loads at once, each on its own; a failure keeps what is shown.
    Q_INVOKABLE void initData();
    // Whether the signed-in user is an administrator in this member list (found by number).
    bool isManager(const QList<Emp>& members) const;
    Q_INVOKABLE bool isManagerOf(const AddressListItem& entry) const {
        return isManager(entry.empList);
    }

    bool hidesMobile() const { return m_company.isHideMobile == QStringLiteral("1"); }
    QVariantList mainRows() const;
    QVariantList adminRows() const;
    QString serviceAreaIds() const { return m_company.serviceAreas.value_or(QString()); }
    static int nickNameLimit();

    // One value changed under the progress overlay: the organisation becomes the record the
    // platform answers, "更新成功" and edited() follow; a failure says so and keeps what is
    // shown. An empty area choice is refused here: it would leave the organisation without
    // service areas.
    Q_INVOKABLE bool editNickName(const QString& nickName);
    Q_INVOKABLE bool editServiceAreas(const QVariant& areas);
    Q_INVOKABLE bool editDescription(const QString& description);
    bool editCompany(const AddressService::CompanyEdit& edit);
    // The switch, under the overlay; the organisation is loaded again after it, so the switch
    // shows what the platform holds. A failure says so.
    Q_INVOKABLE bool hidePhoneChange(bool hide);

signals:
    void companyChanged();
    void applyNumChanged();
    void edited();

private:
    Company m_company;
    int m_applyNum = 0;
    RequestSlot m_info{this};
    RequestSlot m_count{this};
};
