/*
 * Backs the address book pages: the organisation list with its chosen entry, the member search,
 * one member's page and one organisation's pane. Each model sends its requests through
 * AddressService, and actions run under a progress dialog and apply their answer in a callback,
 * which updates the held record and emits the signals QML listens to. Actions that check
 * actionRunning() refuse to start while another is under way. What a user may do to a member is
 * derived from role strings, in which "-1" ranks above "0" and "0" above "1".
 */
#include "ui/pages/addressbook/address_book_models.h"

#include "manager/session.h"
#include "model/entity/address_info.h"
#include "net/service/address_service.h"
#include "ui/dialog/dialogs.h"
#include "ui/pages/addressbook/company_create_models.h"
#include "util/my_toast.h"

AddressBookListModel::AddressBookListModel(AddressService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
    // After every load, whatever it gave: a failed one still leaves the fixed entries.
    connect(this, &BaseListModelBase::loadingChanged, this, [this] {
        // The signal also arrives when a load begins; only its end counts.
        if (loading()) return;
        ++m_generation;
        settleChoice();
        // Sent even if the entry number stayed the same, because the organisation at that position
        // may be a new record.
        emit chosenItemChanged();
        emit generationChanged();
    });
}

void AddressBookListModel::setCreation(CreateCompanyController* creation) {
    if (creation == m_creation) return;
    m_creation = creation;
    emit creationChanged();
}

Future<QList<AddressListItem>> AddressBookListModel::loadData() {
    return service<AddressService>().getAddressListSearchData(std::nullopt);
}

void AddressBookListModel::settleChoice() {
    // With two organisations the valid entries are 0 to 4. The initial -1, or a position lost
    // because the list shrank, moves to 3; without organisations it moves to 0. A choice still in
    // range is kept by position, not by organisation.
    const int entries = kFixedEntries + int(rows()->rowCount());
    if (m_chosen >= 0 && m_chosen < entries) return;
    m_chosen = rows()->rowCount() > 0 ? kFixedEntries : 0;
    emit chosenEntryChanged();
}

void AddressBookListModel::choose(int entry) {
    if (entry == m_chosen) return;
    // The choice stays as it is here; whoever handles leaveRequested passes the same entry to
    // chooseNow() to go ahead.
    if (m_creation && m_creation->isEditing()) return emit leaveRequested(entry);
    chooseNow(entry);
}

void AddressBookListModel::chooseNow(int entry) {
    if (entry < 0 || entry >= kFixedEntries + int(rows()->rowCount()) || entry == m_chosen) return;
    // A request handed to the form belongs to that one visit, so moving to another entry drops it
    // and the form does not open with it later.
    if (m_pendingCreation.isValid()) {
        m_pendingCreation = QVariant();
        emit creationChanged();
    }
    m_chosen = entry;
    emit chosenEntryChanged();
    emit chosenItemChanged();
}

void AddressBookListModel::showCreateCompany(const QVariant& info) {
    if (!info.canConvert<CompanyCreateInfo>()) return;
    // This must come before the request is stored, since chooseNow() clears a pending one when the
    // entry changes. If entry 1 is already chosen it returns early, and the raised round is what
    // tells the form to start again.
    chooseNow(1);
    m_pendingCreation = info;
    ++m_creationRound;
    emit creationChanged();
}

bool AddressBookListModel::joinCompany(const QString& companyId) {
    return runAction<Done>(
        showProgressDialog(service<AddressService>().applyJoinCompany(companyId)),
        [this](const Done&) {
            toast().showSuccess(QStringLiteral("申请成功！"));
            emit joined();
        });
}

AddressListSearchModel::AddressListSearchModel(AddressService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
}

void AddressListSearchModel::search(const QString& keyword) {
    if (keyword != m_keyword) {
        m_keyword = keyword;
        emit keywordChanged();
    }
    initData();
}

Future<QList<AddressListItem>> AddressListSearchModel::loadData() {
    // An empty keyword is sent as no keyword, which is the same request the address book's own
    // list makes.
    return service<AddressService>().getAddressListSearchData(
        m_keyword.isEmpty() ? std::nullopt : std::optional<QString>(m_keyword));
}

MemberInfoModel::MemberInfoModel(AddressService* service, QObject* parent) : BaseModel(parent) {
    provide(service);
}

void MemberInfoModel::setMember(const Emp& member) {
    // Assigning an equal member emits nothing, so bindings are not evaluated again.
    if (member == m_member) return;
    m_member = member;
    emit memberChanged();
}

QString MemberInfoModel::orderStatusText() const {
    return m_member.receivingOrders() ? QStringLiteral("接单中") : QStringLiteral("停止接单");
}

MemberInfoModel::Action MemberInfoModel::action() const {
    static const QString superAdmin = QStringLiteral("-1");
    // The order of these tests decides the result. A "-1" member gets no action even on their own
    // page, and the user's own page offers leaving before any right over others is considered.
    // After that a "-1" viewer manages everyone else, while a "0" viewer may remove only "1"
    // members.
    if (m_member.role == superAdmin) return Action::none;
    const auto& me = session().user();
    if (me && me->id == m_member.id) return Action::leave;
    if (m_member.viewerRole == superAdmin) return Action::manage;
    if (m_member.viewerRole == QStringLiteral("0") && m_member.role == QStringLiteral("1"))
        return Action::remove;
    return Action::none;
}

QString MemberInfoModel::roleButtonText() const {
    if (action() != Action::manage) return {};
    return m_member.role == QStringLiteral("1") ? QStringLiteral("设置为管理员")
                                                : QStringLiteral("取消管理员");
}

bool MemberInfoModel::applyResign() {
    if (actionRunning()) return false;
    const Action allowed = action();
    if (allowed == Action::none) return false;
    // Leaving and removing send the same request and differ only in the message. The kind is fixed
    // now because the member shown could change before the answer arrives.
    const bool leaving = allowed == Action::leave;
    return runAction<Done>(
        showProgressDialog(service<AddressService>().applyResign(m_member.ecId)),
        [this, leaving](const Done&) {
            toast().showSuccess(leaving ? QStringLiteral("退出成功") : QStringLiteral("已移除"));
            emit resigned();
        });
}

bool MemberInfoModel::setAdmin() {
    if (actionRunning() || action() != Action::manage) return false;
    // The role before the request decides both what is asked for and what follows: a "0" member
    // becomes "1" and the reverse. The callback uses this copy, not the role at the time of the
    // answer.
    const bool wasAdmin = isAdmin();
    return runAction<Done>(
        showProgressDialog(service<AddressService>().setAdmin(m_member.ecId, wasAdmin)),
        [this, wasAdmin](const Done&) {
            toast().showSuccess(wasAdmin ? QStringLiteral("撤销成功") : QStringLiteral("设置成功"));
            // The new role is written locally, without loading the member again; memberChanged
            // then refreshes the button text and the permissions.
            m_member.role = wasAdmin ? QStringLiteral("1") : QStringLiteral("0");
            emit memberChanged();
            emit roleChanged();
        });
}

CompanyInfoModel::CompanyInfoModel(AddressService* service, QObject* parent) : BaseModel(parent) {
    provide(service);
}

void CompanyInfoModel::setCompany(const Company& company) {
    m_company = company;
    emit companyChanged();
}

QString CompanyInfoModel::applyBadge() const {
    if (m_applyNum < 1) return {};
    return m_applyNum >= 100 ? QStringLiteral("99+") : QString::number(m_applyNum);
}

void CompanyInfoModel::initData() {
    // Without an id there is nothing to ask for, so setCompany() has to come first.
    if (m_company.id.isEmpty()) return;
    auto& address = service<AddressService>();
    // The record and the count are requested side by side through separate slots. Each success
    // applies its own value and sets the idle state without waiting for the other.
    m_info.start<Company>(
        address.getCompanyInfo(m_company.id),
        [this](const Company& company) {
            setCompany(company);
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
    m_count.start<int>(
        address.getApplyNum(m_company.id),
        [this](int count) {
            if (count != m_applyNum) {
                m_applyNum = count;
                emit applyNumChanged();
            }
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
}

bool CompanyInfoModel::isManager(const QList<Emp>& members) const {
    const auto& me = session().user();
    // Members are matched by mobile number, so a user without one is never a manager. The first
    // member with that number decides, and both "-1" and "0" count.
    if (members.isEmpty() || !me || !me->mobile) return false;
    for (const Emp& member : members)
        if (member.mobile == *me->mobile)
            return member.role == QStringLiteral("-1") || member.role == QStringLiteral("0");
    return false;
}

namespace {
// A running organisation's values in the rows a request shows.
CompanyCreateInfo infoOf(const Company& c) {
    CompanyCreateInfo info;
    // A missing value becomes an empty string, so the row builders shared with the creation form
    // need no special case for it.
    const auto v = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    info.socialCreditCode = v(c.socialCreditCode);
    info.companyName = v(c.companyName);
    info.nickName = v(c.nickName);
    info.corporateName = v(c.corporateName);
    info.corporatePhone = v(c.corporatePhone);
    info.corporateIdCard = v(c.corporateIdCard);
    info.corporateIdCardExpireDate = v(c.corporateIdCardExpireDate);
    info.adminName = v(c.adminName);
    info.adminIdCard = v(c.adminIdCard);
    info.adminIdCardExpireDate = v(c.adminIdCardExpireDate);
    info.selectedCurrentCreator = c.adminIsCreator;
    return info;
}
}  // namespace

QVariantList CompanyInfoModel::mainRows() const {
    return CreationTexts::mainRows(infoOf(m_company), CreationTexts::Wording::summary);
}

QVariantList CompanyInfoModel::adminRows() const {
    return CreationTexts::adminRows(infoOf(m_company), CreationTexts::Wording::result);
}

int CompanyInfoModel::nickNameLimit() {
    return CompanyCreateFormModel::kNickNameLimit;
}

bool CompanyInfoModel::editNickName(const QString& nickName) {
    AddressService::CompanyEdit edit;
    // Longer input is cut, not refused; left() counts UTF-16 units, so a character outside the
    // basic plane takes two.
    edit.nickName = nickName.left(nickNameLimit());
    return editCompany(edit);
}

bool CompanyInfoModel::editServiceAreas(const QVariant& areas) {
    // A value that is no list ends quietly, whereas a list without usable areas gets the message
    // below.
    if (!areas.isValid() || areas.isNull() || !areas.canConvert<QVariantList>()) return false;
    QStringList ids, names;
    for (const QVariant& v : areas.toList()) {
        // Elements of another type are skipped, so a list holding nothing else counts as empty.
        if (!v.canConvert<AddressInfo>()) continue;
        const auto area = v.value<AddressInfo>();
        ids.append(area.id);
        names.append(area.text);
    }
    if (ids.isEmpty()) {
        toast().showInfo(QStringLiteral("请选择服务区域"));
        return false;
    }
    AddressService::CompanyEdit edit;
    // Ids and names are joined in the same order, so positions correspond: areas 3 "X" and 7 "Y"
    // give "3,7" and "X,Y".
    edit.serviceAreas = qMakePair(ids.join(u','), names.join(u','));
    return editCompany(edit);
}

bool CompanyInfoModel::editDescription(const QString& description) {
    AddressService::CompanyEdit edit;
    edit.companyDescription = description.left(kDescriptionLimit);
    return editCompany(edit);
}

bool CompanyInfoModel::editCompany(const AddressService::CompanyEdit& edit) {
    if (actionRunning() || m_company.id.isEmpty()) return false;
    return runAction<Company>(
        showProgressDialog(service<AddressService>().editOrganization(m_company.id, edit)),
        [this](const Company& company) {
            // The answered record replaces the held one before edited() is emitted, so listeners
            // already read the new values.
            setCompany(company);
            setIdle();
            toast().showSuccess(QStringLiteral("更新成功"));
            emit edited();
        });
}

bool CompanyInfoModel::hidePhoneChange(bool hide) {
    if (actionRunning() || m_company.id.isEmpty()) return false;
    auto& address = service<AddressService>();
    // The second request goes out later, when m_company may hold another organisation; the copied
    // id keeps both requests on the same one. The service is captured by reference and must
    // outlive the chain.
    const QString id = m_company.id;
    auto changed = address.hidePhoneChange(id, hide).andThen(
        [&address, id](const Done&) { return address.getCompanyInfo(id); });
    const bool started = runAction<Company>(
        showProgressDialog(changed),
        [this](const Company& company) {
            setCompany(company);
            emit edited();
        },
        [this](const AppError& error) {
            showErrorToast(&error);
            // The switch moved under the finger: it goes back to what is held.
            emit companyChanged();
        });
    return started;
}
