/*
 * Fetches one case's detail with its review histories, turns the detail into title and content
 * cells for the page, and runs the actions on the case. setInfo stores the list row, start takes
 * the organisation and loads, and the cell getters then read m_detail, which stays empty until a
 * first load succeeds. Giving up needs only the list row's case id, while updating the record
 * needs the loaded detail and the organisation. A saved record or a cancelled review is followed
 * by a silent reload.
 */
#include "ui/pages/case/detail/external_mediation_info_model.h"

#include <QVariantMap>

#include "manager/session.h"
#include "net/service/mediate_service.h"
#include "ui/dialog/dialogs.h"
#include "util/date_util.h"
#include "util/my_toast.h"

namespace {
QVariantMap cell(const QString& title, const QString& content) {
    return {{QStringLiteral("title"), title}, {QStringLiteral("content"), content}};
}

struct Loaded {
    ExternalMediationInfo detail;
    QList<CaseReviewInfo> histories;
};
}  // namespace

// The histories list is created once as a child of this model and later only refilled, which is
// what lets the histories property be CONSTANT.
ExternalMediationInfoModel::ExternalMediationInfoModel(MediateService* service, QObject* parent)
    : BaseModel(parent), m_histories(new RecordListModel<CaseReviewInfo>(this)) {
    provide(service);
}

// Stores the row without comparing or loading, so a detail already loaded stays until the next
// loadData succeeds.
void ExternalMediationInfoModel::setInfo(const ExternalMediationInfo& info) {
    m_info = info;
    emit infoChanged();
}

void ExternalMediationInfoModel::start() {
    // Has to come before loadData, which takes the role and the company id from m_company. With no
    // organisation both go out as empty strings.
    m_company = session().selectedCompany();
    loadData(true);
}

void ExternalMediationInfoModel::loadData(bool isFirst) {
    if (isFirst) setBusy();
    // Unlike the organisation, the user is read from the session again on each load.
    const QString userId = session().user() ? session().user()->id : QString();
    const QString role = m_company ? m_company->role.value_or(QString()) : QString();
    const QString companyId = m_company ? m_company->id : QString();
    // Both requests run at once; a newer load or a closed page stops both, and a failure of
    // one stops the other.
    const auto both =
        whenAll(
            service<MediateService>().getExternalMediationDetail(m_info.caseId, userId, role),
            service<MediateService>().getExternalMediationUpdateHistories(m_info.caseId, companyId))
            .map([](const auto& parts) {
                return Loaded{std::get<0>(parts), std::get<1>(parts)};
            });
    m_load.start<Loaded>(
        both,
        [this](const Loaded& loaded) {
            // The answer is const, so the detail is copied to take the fallback amount. With 500
            // in the list row and no remaining amount in the detail, m_detail ends up with 500,
            // while its flag still says that the detail named none.
            ExternalMediationInfo d = loaded.detail;
            // The list row's figure only when the detail names none.
            if (!d.hasRemainingMediationAmount)
                d.remainingMediationAmount = m_info.remainingMediationAmount;
            m_detail = d;
            QList<CaseReviewInfo> h = loaded.histories;
            // The newest load decides what is open: its first review is expanded, and what
            // toggleHistory changed in the old rows is not carried over.
            if (!h.isEmpty()) h.first().expanded = true;
            m_histories->replaceAll(h);
            // Emitted after both m_detail and the histories are in place, so a handler that reads
            // either sees the same load.
            emit detailChanged();
            setIdle();
        },
        [this, isFirst](const AppError& error) {
            if (!isFirst) return;
            setError(error);
            showErrorMessage();
        });
}

// No cells at all before the detail is loaded, rather than titles with blank contents. The unit is
// appended to the amount's text, so "1200" reads "1200元".
QVariantList ExternalMediationInfoModel::basicCells() const {
    if (!m_detail) return {};
    const auto& d = *m_detail;
    return {cell(QStringLiteral("案件状态："), d.statusDescription()),
            cell(QStringLiteral("案件编号："), d.caseNo),
            cell(QStringLiteral("调解金额："), d.delegationAmountText() + QStringLiteral("元")),
            cell(QStringLiteral("剩余调解额："),
                 d.remainingMediationAmountText() + QStringLiteral("元"))};
}

// The presence tests come before the status test, and agreementCells relies on them: it
// dereferences the repayment info without testing again.
bool ExternalMediationInfoModel::showAgreement() const {
    return m_detail && m_detail->detail && m_detail->detail->repaymentInfo &&
           m_detail->mediationStatus == ExternalMediationStatus::RepaymentAgreement;
}

// A missing company name becomes "", and a missing date is passed to the formatter as "".
QVariantList ExternalMediationInfoModel::agreementCells() const {
    if (!showAgreement()) return {};
    const RepaymentInfo& a = *m_detail->detail->repaymentInfo;
    return {
        cell(QStringLiteral("收款方："), a.repaymentCompanyName.value_or(QString())),
        cell(QStringLiteral("协议结清额："),
             ExternalMediationInfo::decimalText(a.agreedRepaymentAmount) + QStringLiteral("元")),
        cell(QStringLiteral("协议结清方式："), a.settleModeText()),
        cell(QStringLiteral("协议结清期限："),
             DateUtil::formatDateStr(a.agreedRepaymentDate.value_or(QString()),
                                     QStringLiteral("yyyy-MM-dd")))};
}

QVariantList ExternalMediationInfoModel::annexes() const {
    QVariantList out;
    if (m_detail)
        for (const FileUploadInfo& f : m_detail->annexes) out.append(QVariant::fromValue(f));
    return out;
}

QVariantList ExternalMediationInfoModel::debtorCells() const {
    if (!m_detail) return {};
    // Only the first debtor is shown, however many the case has. With none, a default Debtor fills
    // the cells, so the four titles still appear.
    Debtor first;
    if (m_detail->detail && !m_detail->detail->debtorDtoList.isEmpty())
        first = m_detail->detail->debtorDtoList.first();
    return {cell(QStringLiteral("债务方："), first.debtorName),
            cell(QStringLiteral("联系电话："), first.debtorPhone),
            cell(QStringLiteral("身份证："), first.debtorIdCard),
            cell(QStringLiteral("身份证地址："), first.debtorAddressIdCard)};
}

QVariantList ExternalMediationInfoModel::creditorCells() const {
    if (!m_detail) return {};
    const auto& d = *m_detail;
    return {cell(QStringLiteral("公司姓名："), d.creditorName),
            cell(QStringLiteral("公司地址："), d.creditorAddress),
            cell(QStringLiteral("法人代表："), d.creditorLegalPerson),
            cell(QStringLiteral("联系方式："), d.creditorLegalPersonTel)};
}

// Gives "" for a missing record, where recordText gives the placeholder.
QString ExternalMediationInfoModel::recordContent() const {
    if (!m_detail || !m_detail->detail || !m_detail->detail->mediateRecord) return {};
    return m_detail->detail->mediateRecord->content.value_or(QString());
}

// The placeholder stands only for a missing record or missing content. Content that is present but
// empty comes back as "".
QString ExternalMediationInfoModel::recordText() const {
    if (!m_detail || !m_detail->detail || !m_detail->detail->mediateRecord ||
        !m_detail->detail->mediateRecord->content)
        return QStringLiteral("无");
    return *m_detail->detail->mediateRecord->content;
}

QString ExternalMediationInfoModel::debtorIdCard() const {
    return m_detail ? m_detail->debtorIdCard : QString();
}

QVariantList ExternalMediationInfoModel::ruleCards() const {
    if (!m_detail || !m_detail->detail || !m_detail->detail->mediateRuleEntity) return {};
    return m_detail->detail->mediateRuleEntity->cards();
}

// Both the list the case came from and its own status must allow actions. The property notifies
// through detailChanged, so fromStatus should be set before the load finishes for a binding to
// pick it up.
bool ExternalMediationInfoModel::actionsOffered() const {
    if (!m_detail || m_fromStatus != CaseStatus::Doing) return false;
    return m_detail->mediationStatus != ExternalMediationStatus::Completed &&
           m_detail->mediationStatus != ExternalMediationStatus::Closed;
}

bool ExternalMediationInfoModel::giveUpCase() {
    if (actionRunning()) return false;
    // An id of spaces alone counts as missing, but the id that passes is sent untrimmed, as a list
    // of one.
    if (m_info.caseId.trimmed().isEmpty()) {
        toast().showError(QStringLiteral("案件数据出错"));
        return false;
    }
    return runAction<Done>(
        showProgressDialog(service<MediateService>().giveUpExternalMediation({m_info.caseId})),
        [this](const Done&) {
            toast().showSuccess(QStringLiteral("退单成功"));
            emit givenUp();
        });
}

bool ExternalMediationInfoModel::updateRemark(const QString& text) {
    // Checked first, so the hint appears even while an action runs or before the detail has
    // loaded. The refusals after it are silent.
    if (text.isEmpty()) {
        toast().showInfo(QStringLiteral("请输入调解记录"));
        return false;
    }
    if (actionRunning() || !m_detail || !m_company) return false;
    // Stays empty when the case has no mediation record yet; otherwise the request carries the id
    // of the existing one.
    std::optional<QString> recordId;
    if (m_detail->detail && m_detail->detail->mediateRecord)
        recordId = m_detail->detail->mediateRecord->id;
    return runAction<Done>(showProgressDialog(service<MediateService>().externalMediateUpdateRemark(
                               recordId, text, m_detail->caseId, m_detail->caseNo, *m_company)),
                           [this](const Done&) {
                               // The reload is only started here; the toast and the signal do not
                               // wait for its answer. Being silent, it neither shows the busy page
                               // nor replaces the page with an error.
                               loadData(false);
                               toast().showSuccess(QStringLiteral("编辑成功"));
                               emit remarkSaved();
                           });
}

bool ExternalMediationInfoModel::cancelReview(int historyRow) {
    // With three histories, rows 0 to 2 pass, while -1 and 3 are refused without a toast, as is a
    // review that cannot be cancelled.
    if (actionRunning() || historyRow < 0 || historyRow >= m_histories->rowCount()) return false;
    const CaseReviewInfo review = m_histories->at(historyRow);
    if (!review.cancellable()) return false;
    return runAction<Done>(showProgressDialog(service<MediateService>().externalMediateCancelReview(
                               review.id, review.caseId.value_or(QString()), review.stageCode())),
                           [this](const Done&) {
                               toast().showSuccess(QStringLiteral("取消成功"));
                               loadData(false);
                               emit reviewCancelled();
                           });
}

void ExternalMediationInfoModel::toggleHistory(int row) {
    if (row < 0 || row >= m_histories->rowCount()) return;
    // The row is changed on a copy and written back through updateAt, so the change goes through
    // the list model. Other rows keep their state, and several can be open at once.
    CaseReviewInfo review = m_histories->at(row);
    review.expanded = !review.expanded;
    m_histories->updateAt(row, review);
}
