/*
 * Gives the personal page its data from three sources: user texts and menu read live from the
 * session, organisation names from the shared company list, and withdrawal figures fetched and
 * kept here. The getters hold no copy of the user, so the forwarded signals are what make the page
 * read them again. Every request for the figures goes through loadFigures(), whose flag tells
 * whether a pull is waiting for refreshFinished().
 */
#include "ui/pages/mine/mine_model.h"

#include "manager/session.h"
#include "model/entity/certification_info.h"
#include "net/service/expenditure_service.h"
#include "util/event_bus.h"
#include "util/log.h"
#include "util/money.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

namespace MineTexts {

QString organisationNames(const QList<Company>& companies) {
    if (companies.isEmpty()) return QStringLiteral("您还没有加入任何机构");
    QStringList names;
    // A company without a name still takes its place: "A", no name and "B" give "A,,B".
    for (const Company& c : companies) names << c.companyName.value_or(QString());
    return names.join(u',');
}

QString orderStatusText(const QString& code) {
    return code == u"1" ? QStringLiteral("接单中") : QStringLiteral("停止接单");
}

}  // namespace MineTexts

MineModel::MineModel(ExpenditureService* service, QObject* parent) : BaseModel(parent) {
    provide(service);
    connect(&session(), &Session::userChanged, this, &MineModel::userChanged);
    // Written with this-> because the constructor's parameter, also called service, hides the
    // method of that name.
    connect(&this->service<CompanySelectModel>(), &CompanySelectModel::contentChanged, this,
            &MineModel::organisationsChanged);
    // The event's text is ignored: it serves only as a signal to fetch the figures again.
    this->service<EventBus>().addListener(
        EventBus::kAmountChanged, this,
        [this](const std::optional<QString>&) { loadIncomeStatistics(); });
}

void MineModel::initData() {
    // Only the user refresh depends on being signed in; the figures are requested either way.
    if (session().isLogin()) service<UserModel>().refreshUser();
    loadFigures(false);
}

void MineModel::refresh() {
    if (session().isLogin()) service<UserModel>().refreshUser();
    loadFigures(true);
}

void MineModel::loadIncomeStatistics() {
    loadFigures(false);
}

// The flag is captured with each request, and both outcomes emit refreshFinished() after the state
// is set, so a pull also ends when the request fails.
void MineModel::loadFigures(bool pulled) {
    m_figuresRequest.start<CashStat>(
        service<ExpenditureService>().getCountPWithdrawalAmount(),
        [this, pulled](const CashStat& figures) {
            m_figures = figures;
            setIdle();
            if (pulled) emit refreshFinished();
        },
        [this, pulled](const AppError& error) {
            // The figures shown stay; only the state and a toast say it failed.
            setError(error);
            showErrorToast(&error);
            if (pulled) emit refreshFinished();
        });
}

bool MineModel::choose(int index) {
    // Tested first because this entry opens a panel and never becomes the selection: with 3
    // selected, choosing 1 returns true and leaves 3 selected.
    if (index == kCertificationEntry) return true;
    // False is returned for an index out of range, for the entry already selected and for a new
    // selection alike; only selectedIndexChanged() tells that the selection moved.
    if (index < 0 || index >= menu().size() || index == m_selected) return false;
    m_selected = index;
    emit selectedIndexChanged();
    return false;
}

bool MineModel::hasUser() const {
    return session().isLogin();
}

QString MineModel::userName() const {
    // The session's user is an optional, so hasUser() has to come before the dereference; the
    // other user getters follow the same pattern.
    return hasUser() ? session().user()->employeeName.value_or(QString()) : QString();
}

QString MineModel::mobile() const {
    return hasUser() ? session().user()->mobile.value_or(QString()) : QString();
}

QString MineModel::avatar() const {
    return hasUser() ? session().user()->headImgUrl.value_or(QString()) : QString();
}

QString MineModel::orderStatusText() const {
    return hasUser() ? MineTexts::orderStatusText(session().user()->orderReceivingStatus)
                     : QString();
}

QString MineModel::description() const {
    return hasUser() ? session().user()->description.value_or(QString()) : QString();
}

QString MineModel::organisationNames() const {
    return MineTexts::organisationNames(service<CompanySelectModel>().companies());
}

QVariantList MineModel::menu() const {
    // Positions in the list below matter: selectedIndex() and kCertificationEntry are indexes into
    // it, so "资质认证" has to stay at index 1 and a reordering must change the constant too.
    const auto& user = session().user();
    const auto entry = [](const QString& title, const QString& icon, const QString& status) {
        return QVariantMap{{QStringLiteral("title"), title},
                           {QStringLiteral("icon"), icon},
                           {QStringLiteral("status"), status}};
    };
    // Only the first two entries carry a status. Without a user they get their labels from nullopt
    // and from an empty text, so the menu can be built while signed out.
    return {entry(QStringLiteral("电子证书"), QStringLiteral("icon_mine_item_ecert"),
                  eCertStatusLabel(user ? std::optional(user->certStatus) : std::nullopt)),
            entry(QStringLiteral("资质认证"), QStringLiteral("icon_mine_item_cert"),
                  CertificationStatusNs::menuLabel(user ? user->certificationStatus : QString())),
            entry(QStringLiteral("机构账单"), QStringLiteral("icon_mine_item_organ"), {}),
            entry(QStringLiteral("银行卡管理"), QStringLiteral("icon_mine_item_bank"), {}),
            entry(QStringLiteral("志愿者服务规范"), QStringLiteral("icon_mine_item_rules"), {}),
            entry(QStringLiteral("系统设置"), QStringLiteral("icon_mine_item_settings"), {})};
}

double MineModel::withdrawable() const {
    // The same amount that withdrawableText() formats, as a number; until a first answer it comes
    // from a default CashStat.
    return Money::toYuan(m_figures.canWithdrawal);
}

QString MineModel::withdrawableText() const {
    return Money::format(m_figures.canWithdrawal);
}

QString MineModel::inReviewText() const {
    return Money::format(m_figures.inReviewWithdrawal);
}

QString MineModel::withdrawnText() const {
    return Money::format(m_figures.totalWithdrawal);
}
