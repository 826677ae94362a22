/*
 * Backs four views: searching for an organisation, the list of the user's own requests, the page
 * of one join request, and the list of people applying to join. The three list models give a
 * `loadData()` to their row holders, which call it whenever rows are needed, so the setters only
 * store what the next load will read. The join request page keeps one fetched detail, and its
 * texts and picture are derived from it on each read, so a single `detailChanged()` refreshes them
 * together. Withdrawing, applying again and deciding on an applicant go through `runAction` under
 * a progress dialog and report their outcome by signals.
 */
#include "ui/pages/addressbook/join_models.h"

#include "net/service/address_service.h"
#include "net/service/open_service.h"
#include "ui/dialog/dialogs.h"
#include "util/my_toast.h"

// No status gives an empty path, so the page has no picture to show. Cancelled and revoked share
// one picture.
QString ReviewCards::picture(std::optional<CompanyReviewStatus> s) {
    if (!s) return {};
    switch (*s) {
        case CompanyReviewStatus::underReview:
            return QStringLiteral("qrc:/assets/images/审核中.svg");
        case CompanyReviewStatus::passed:
            return QStringLiteral("qrc:/assets/images/审核通过.svg");
        case CompanyReviewStatus::rejected:
            return QStringLiteral("qrc:/assets/images/审核驳回.svg");
        case CompanyReviewStatus::cancelled:
        case CompanyReviewStatus::revoked:
            return QStringLiteral("qrc:/assets/images/已取消.svg");
    }
    return {};
}

SearchOrganizationModel::SearchOrganizationModel(AddressService* address, OpenService* open,
                                                 QObject* parent)
    : BaseRefreshListSearchModelBase(parent) {
    provide(address);
    provide(open);
}

// Starts no load: rows already listed stay until the next search or refresh, which then uses the
// service this flag selects.
void SearchOrganizationModel::setIsLogin(bool isLogin) {
    if (isLogin == m_isLogin) return;
    m_isLogin = isLogin;
    emit isLoginChanged();
}

// Leaves `keyword()` untouched, so typing alone sends nothing. With "ab" searched and "abc" typed,
// the list stays that of "ab" until `pullRefresh()` sees the difference and searches for "abc".
void SearchOrganizationModel::setTypedText(const QString& text) {
    if (text == m_typedText) return;
    m_typedText = text;
    emit typedTextChanged();
}

void SearchOrganizationModel::pullRefresh() {
    // A pull searches for what the box holds, submitted or not, in one reload.
    if (m_typedText != keyword()) return search(m_typedText);
    refresh(false);
}

// An empty keyword is answered with a ready, default-built page, so the load still completes
// normally. The login flag is read anew for each page.
Future<Page<OrganizationItem>> SearchOrganizationModel::loadData(int pageNumber) {
    if (keyword().isEmpty()) return Future<Page<OrganizationItem>>::ready({});
    auto hits = m_isLogin
                    ? service<AddressService>().getOrganizationData(keyword(), pageNumber)
                    : service<OpenService>().getOrganizationDataWithOutLogin(keyword(), pageNumber);
    return PagedRows<OrganizationItem>::rowsOnly(hits);
}

CompanyApplyModel::CompanyApplyModel(AddressService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
}

// The tuple follows the argument order of `whenAll`. Both lists have the same type, so swapping
// the two calls would compile and silently put join requests first.
Future<QList<CompanyReviewInfo>> CompanyApplyModel::loadData() {
    auto& address = service<AddressService>();
    return whenAll(address.getCreateRecord(), address.getApplyJoinRecord())
        .map([](const std::tuple<QList<CompanyReviewInfo>, QList<CompanyReviewInfo>>& both) {
            return std::get<0>(both) + std::get<1>(both);
        });
}

ApplyJoinCompanyReviewModel::ApplyJoinCompanyReviewModel(AddressService* service, QObject* parent)
    : BaseModel(parent) {
    provide(service);
}

// Empty in two cases: nothing loaded yet, or a detail whose `reviewStatus()` yields none. A value
// here therefore guarantees that `m_detail` is set.
std::optional<CompanyReviewStatus> ApplyJoinCompanyReviewModel::status() const {
    return m_detail ? m_detail->reviewStatus() : std::nullopt;
}

QString ApplyJoinCompanyReviewModel::title() const {
    const auto s = status();
    return s ? CompanyReviewStatusNs::label(s) : QString();
}

// `m_detail` is dereferenced without a check below because a status exists only with a detail. A
// rejected request with approval time "10:30" reads "审核时间：10:30"; with no time, the label stands
// alone.
QString ApplyJoinCompanyReviewModel::detailLine() const {
    const auto s = status();
    if (!s) return {};
    switch (*s) {
        case CompanyReviewStatus::underReview:
            return {};
        case CompanyReviewStatus::passed:
        case CompanyReviewStatus::rejected:
            return QStringLiteral("审核时间：") + m_detail->approvalTime.value_or(QString());
        case CompanyReviewStatus::cancelled:
        case CompanyReviewStatus::revoked:
            return QStringLiteral("取消时间：") + m_detail->cancelTime.value_or(QString());
    }
    return {};
}

QString ApplyJoinCompanyReviewModel::createTime() const {
    return m_detail ? m_detail->createTime.value_or(QString()) : QString();
}

QString ApplyJoinCompanyReviewModel::picture() const {
    return ReviewCards::picture(status());
}

// Only a pending or a rejected request offers an action; the other states give an empty text.
QString ApplyJoinCompanyReviewModel::buttonText() const {
    if (isUnderReview()) return QStringLiteral("取消申请");
    if (isRejected()) return QStringLiteral("重新提交");
    return {};
}

QString ApplyJoinCompanyReviewModel::reason() const {
    return m_detail ? m_detail->approveRemark.value_or(QString()) : QString();
}

// The detail is stored before `detailChanged()`, since the bindings read it again on that signal.
// A failed load sets the error state and leaves an earlier detail in place.
void ApplyJoinCompanyReviewModel::getReviewInfo(const QString& joinId) {
    setBusy();
    m_load.start<CompanyJoinReviewInfoDetail>(
        service<AddressService>().getCompanyJoinReviewDetail(joinId),
        [this](const CompanyJoinReviewInfoDetail& detail) {
            m_detail = detail;
            emit detailChanged();
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
}

// `m_detail` is not touched, so the card keeps its old state until `getReviewInfo()` runs again.
bool ApplyJoinCompanyReviewModel::cancelApplication(const QString& joinId) {
    return runAction<Done>(
        showProgressDialog(service<AddressService>().cancelApplyJoinCompany(joinId)),
        [this](const Done&) { emit cancelFinished(true); },
        [this](const AppError& error) {
            showErrorToast(&error);
            emit cancelFinished(false);
        });
}

// The organisation comes from the loaded detail, so `getReviewInfo()` must have succeeded first.
// `joined()` is emitted on success only.
bool ApplyJoinCompanyReviewModel::joinCompany() {
    if (!m_detail || !m_detail->companyId) return false;
    return runAction<Done>(
        showProgressDialog(service<AddressService>().applyJoinCompany(*m_detail->companyId)),
        [this](const Done&) {
            toast().showSuccess(QStringLiteral("申请成功"));
            emit joined();
        });
}

ApplyListModel::ApplyListModel(AddressService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
}

// Does not reload; the new id takes effect at the next `loadData()`.
void ApplyListModel::setCompanyId(const QString& id) {
    if (id == m_companyId) return;
    m_companyId = id;
    emit companyIdChanged();
}

Future<QList<EmpApplyItem>> ApplyListModel::loadData() {
    return service<AddressService>().getNewApplyData(m_companyId);
}

bool ApplyListModel::handleApply(const QString& id, bool approve, const QString& remark) {
    if (id.isEmpty()) {
        if (!approve) toast().showError(QStringLiteral("拒绝出错"));
        return false;
    }
    // The decision travels as text: "1" approves, "2" refuses.
    const auto sent = service<AddressService>().handleApply(
        id, approve ? QStringLiteral("1") : QStringLiteral("2"), remark);
    // `approve` is captured by value because the callbacks can run after this method has returned.
    return runAction<Done>(
        showProgressDialog(sent),
        [this, approve](const Done&) {
            refresh();
            toast().showSuccess(approve ? QStringLiteral("通过审核") : QStringLiteral("已拒绝"));
            if (approve)
                emit approved();
            else
                emit refused();
        },
        [this, approve](const AppError& error) {
            showErrorToast(&error);
            if (!approve) toast().showError(QStringLiteral("拒绝出错"));
        });
}
