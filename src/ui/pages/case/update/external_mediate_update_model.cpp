/*
 * Holds the form that reports progress on a case: type 1 records a repayment agreement, type 2 a
 * repayment. setInfo() must come first, as the requests and the draft key use its case id;
 * initData() then loads the existing agreement and the payees. Edits pass through formEdited(),
 * which tells the view and the draft. submit() validates with problem(), sends what body() builds
 * and marks the form as sent. A reached agreement shapes all of this: it rules out type 1 and
 * replaces the form's own terms.
 */
#include "ui/pages/case/update/external_mediate_update_model.h"

#include <QDate>
#include <QVariantMap>

#include "manager/session.h"
#include "net/service/mediate_service.h"
#include "ui/dialog/dialogs.h"
#include "ui/widgets/file/file_bulk_upload_widget_controller.h"
#include "util/my_toast.h"

namespace {
QVariantMap cell(const QString& title, const QString& content) {
    return {{QStringLiteral("title"), title}, {QStringLiteral("content"), content}};
}

// Text that does not parse counts as 0, the empty text included; " 12.50 " gives 12.5.
double decimalOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString digitsOnly(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit()) out += c;
    return out;
}

// A space goes in before index 4, 8 and so on, so 1234567890 reads "1234 5678 90", with none at
// the end.
QString grouped(const QString& digits) {
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return out;
}

// Carries both answers in one value, so the form is filled in a single step and never with only
// one of them.
struct Loaded {
    RepaymentAgreementInfo agreement;
    QList<CompanySimpleInfo> payees;
};
}  // namespace

ExternalMediateUpdateModel::ExternalMediateUpdateModel(MediateService* service, QObject* parent)
    : BaseFormModel(parent),
      m_proofs(new FileBulkUploadWidgetController(this)),
      m_notarisations(new FileBulkUploadWidgetController(this)) {
    provide(service);
    // Uploaded proofs are part of the draft as much as what was typed.
    for (auto* files : {m_proofs, m_notarisations}) {
        connect(files, &FileBulkUploadWidgetController::uploadStateChanged, this,
                [this] { draftEdited(); });
        connect(files, &FileBulkUploadWidgetController::tilesChanged, this,
                [this] { draftEdited(); });
    }
}

QString ExternalMediateUpdateModel::draftKey() const {
    // Nothing to keep a draft for before the case is known, nor once the report is sent.
    if (m_info.caseId.isEmpty() || m_sent) return {};
    return QStringLiteral("update:") + m_info.caseId;
}

void ExternalMediateUpdateModel::setInfo(const ExternalMediationInfo& info) {
    m_info = info;
    // Taken once here, so body() names the organisation selected when the case was set, even if
    // the session's selection changes later.
    m_company = session().selectedCompany();
    // Comes after m_info is set, because draftKey() is empty without a case id.
    offerDraft();
    emit infoChanged();
}

QVariantList ExternalMediateUpdateModel::caseCells() const {
    return {
        cell(QStringLiteral("案件编号："), m_info.caseNo),
        cell(QStringLiteral("债务方："), m_info.debtorName),
        cell(QStringLiteral("管辖地址："), m_info.debtorDomicileArea),
        cell(QStringLiteral("调解金额："), m_info.delegationAmountText() + QStringLiteral("元")),
        cell(QStringLiteral("剩余调解金额："),
             m_info.remainingMediationAmountText() + QStringLiteral("元"))};
}

void ExternalMediateUpdateModel::initData() {
    setBusy();
    // Both at once; a closed form or a failure of one stops the other.
    const auto both = whenAll(service<MediateService>().getReachAgreementInfo(m_info.caseId),
                              service<MediateService>().getExternalMediatePayeeList(m_info.caseId))
                          .map([](const auto& parts) {
                              return Loaded{std::get<0>(parts), std::get<1>(parts)};
                          });
    m_load.start<Loaded>(
        both,
        [this](const Loaded& loaded) {
            m_agreement = loaded.agreement;
            m_payees = loaded.payees;
            // An agreement can be recorded only once, so a form still on type 1 moves to repayment
            // when the loaded case already has one.
            if (m_agreement.reachAnAgreement && m_submitType == 1) m_submitType = 2;
            emit agreementChanged();
            emit formChanged();
            setIdle();
        },
        [this](const AppError& error) {
            setError(error);
            showErrorMessage();
        });
}

// The common end of the setters and choosers. Code that fills the form without a user's edit, such
// as initData() and applyDraft(), emits formChanged() directly instead.
void ExternalMediateUpdateModel::formEdited() {
    emit formChanged();
    draftEdited();
}

QString ExternalMediateUpdateModel::settleText() const {
    // A repayment over a reached agreement shows the agreement's terms: 12 instalments read
    // "分期还款/12期". Otherwise the chosen count decides, 1 reading "一次性还款/1期" and 6 "分期还款/6期". No
    // choice gives the empty text, which problem() reports as missing.
    if (m_submitType == 2 && agreementReached()) {
        if (m_agreement.installment())
            return QStringLiteral("分期还款/") +
                   QString::number(qint64(m_agreement.instalmentCount.value_or(0))) +
                   QStringLiteral("期");
        return QStringLiteral("一次性还款/1期");
    }
    if (!m_instalments) return {};
    return *m_instalments == 1 ? QStringLiteral("一次性还款/1期")
                               : QStringLiteral("分期还款/") + QString::number(*m_instalments) +
                                     QStringLiteral("期");
}

QString ExternalMediateUpdateModel::agreedAmountText() const {
    // Only the displayed text is replaced; what was typed stays in m_agreedAmountText and is still
    // there under the other type.
    if (m_submitType == 2 && agreementReached())
        return ExternalMediationInfo::decimalText(m_agreement.totalPay.value_or(0));
    return m_agreedAmountText;
}

void ExternalMediateUpdateModel::setAgreedAmountText(const QString& v) {
    // Writing the same text back, as a bound field may do, is not an edit and must not touch the
    // draft.
    if (v == m_agreedAmountText) return;
    m_agreedAmountText = v;
    formEdited();
}

QString ExternalMediateUpdateModel::paymentModeText() const {
    return CaseCodes::paymentModeLabel(m_paymentMode);
}

void ExternalMediateUpdateModel::setAccountText(const QString& v) {
    // Spaces are dropped before the cut, so the limit is 32 digits and the shown text can reach 39
    // characters. Typing a letter after "1234" gives "1234" again, which is the equal case below.
    const QString shown = grouped(digitsOnly(v).left(32));
    if (shown == m_accountText) {
        emit formChanged();  // the field shows the grouped text again
        return;
    }
    m_accountText = shown;
    formEdited();
}

QString ExternalMediateUpdateModel::payeeText() const {
    // Empty both without a payee and for a payee without a name; problem() refuses either.
    return m_payee ? m_payee->companyName.value_or(QString()) : QString();
}

QStringList ExternalMediateUpdateModel::payeeNames() const {
    QStringList names;
    // A payee without a name still takes a place, so an index into these names fits choosePayee().
    for (const auto& p : m_payees) names << p.companyName.value_or(QString());
    return names;
}

void ExternalMediateUpdateModel::setAmountText(const QString& v) {
    if (v == m_amountText) return;
    m_amountText = v;
    formEdited();
}

void ExternalMediateUpdateModel::setSubmitType(int type) {
    if (type == 1 && agreementReached()) {
        toast().showInfo(QStringLiteral("已达成还款协议，无法再次更新"));
        return;
    }
    if (type != 1 && type != 2) return;
    // Fields of the other type keep their values; problem() and body() pick the ones that count by
    // this type.
    m_submitType = type;
    formEdited();
}

void ExternalMediateUpdateModel::chooseInstalments(int count) {
    // applyDraft() holds a restored count to the same range of 1 to 100, so the two have to change
    // together.
    if (count < 1 || count > 100) return;
    m_instalments = count;
    formEdited();
}

void ExternalMediateUpdateModel::choosePaymentMode(int index) {
    if (index < 0 || index > int(PaymentMode::Other)) return;
    // The index is the enum's own value, so the choices must be offered in the order of
    // PaymentMode.
    m_paymentMode = PaymentMode(index);
    formEdited();
}

void ExternalMediateUpdateModel::choosePayee(int index) {
    if (index < 0 || index >= m_payees.size()) return;
    m_payee = m_payees.at(index);
    formEdited();
}

void ExternalMediateUpdateModel::chooseDate(const QDate& date) {
    if (!date.isValid()) return;
    const QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    // Kept beside the date of the current type. Picking a repayment date after a deadline changes
    // m_repaymentDate and m_pickedDate but leaves m_deadline alone.
    m_pickedDate = text;
    if (m_submitType == 2)
        m_repaymentDate = text;
    else
        m_deadline = text;
    formEdited();
}

// Gives the first check that fails, so the order of the chain is the order in which the user meets
// the messages.
std::optional<FormProblem> ExternalMediateUpdateModel::problem() const {
    FormChecks checks;
    if (m_submitType == 2) {
        // The terms are still open only while no agreement is reached; otherwise the settlement
        // and agreed amount checks pass without input.
        const bool open = !agreementReached();
        // The upload state comes before the check for an empty list, so a running upload is
        // reported as running and not as a missing proof.
        return checks.require(!open || !settleText().isEmpty(), QStringLiteral("请选择结清方式"))
            .require(!open || !m_agreedAmountText.isEmpty(), QStringLiteral("请输入协议结清额"))
            .require(m_paymentMode.has_value(), QStringLiteral("请选择还款方式"))
            .require(m_payee && !payeeText().isEmpty(), QStringLiteral("请选择收款方"))
            .require(!m_amountText.isEmpty(), QStringLiteral("请输入还款金额"))
            .require(!m_repaymentDate.isEmpty(), QStringLiteral("请选择还款日期"))
            .hint(m_proofs->isUploadComplete(), QStringLiteral("正在上传还款凭证，请稍后再试"))
            .hint(!m_proofs->uploadInfoList().isEmpty(), QStringLiteral("请上传还款凭证"))
            .first();
    }
    // Notarisation files are optional: they must have finished uploading, but an empty list is
    // accepted, unlike the proofs of a repayment.
    return checks.require(!settleText().isEmpty(), QStringLiteral("请选择结清方式"))
        .require(m_payee && !payeeText().isEmpty(), QStringLiteral("请选择收款方"))
        .require(!m_agreedAmountText.isEmpty(), QStringLiteral("请输入协议结清额"))
        .require(!m_deadline.isEmpty(), QStringLiteral("请选择协议结清期限"))
        .hint(m_notarisations->isUploadComplete(),
              QStringLiteral("正在上传司法公证附件，请稍后再试"))
        .first();
}

QVariantMap ExternalMediateUpdateModel::check() const {
    const auto p = problem();
    // An empty map means that the form can be sent.
    if (!p) return {};
    return {{QStringLiteral("message"), p->message}, {QStringLiteral("info"), p->info}};
}

Json ExternalMediateUpdateModel::body() const {
    using JsonText::orNull;
    const bool repayment = m_submitType == 2;
    // A repayment over a reached agreement sends no terms of its own: the platform keeps the
    // agreement's, and the disabled fields only show them.
    const bool ownTerms = !(repayment && agreementReached());
    const int count = ownTerms ? m_instalments.value_or(0) : 0;
    // Exactly one instalment counts as a single payment. A count of 6 sends instalmentCount 6 and
    // repaymentMode "2", a count of 1 sends 1 and "1", and a repayment over a reached agreement
    // sends 0 and "1".
    const bool instalments = ownTerms && m_instalments && *m_instalments != 1;
    // The last date picked, in either field, is also the agreed date and gives the day of the
    // month; an agreement sends its own deadline as the agreed date.
    const QString agreedDate = repayment ? m_pickedDate : m_deadline;
    const QDate day = QDate::fromString(m_pickedDate, QStringLiteral("yyyy-MM-dd"));
    Json dto = Json::object();
    dto["instalmentCount"] = count;
    // The day of the month alone: 15 for a date on the 15th, and 0 when no date was picked.
    dto["instalmentDate"] = day.isValid() ? day.day() : 0;
    dto["agreedRepaymentAmount"] = ownTerms ? decimalOf(m_agreedAmountText) : 0.0;
    dto["agreedRepaymentDate"] =
        agreedDate.isEmpty() ? Json(nullptr) : Json(JsonText::toStd(agreedDate));
    dto["settleCertificateUrl"] = "";
    // The form never fills the creditor; the platform knows the case's own.
    dto["creditorName"] = "";
    // For an agreement the repayment fields stay in the body as 0 or null, even if the user filled
    // them before changing the type.
    dto["repaymentAmount"] = repayment ? decimalOf(m_amountText) : 0.0;
    dto["repaymentDate"] = repayment && !m_repaymentDate.isEmpty()
                               ? Json(JsonText::toStd(m_repaymentDate))
                               : Json(nullptr);
    // The payer's account as the field shows it (grouped by four), only for a bank transfer.
    dto["paymentBankCardNo"] = repayment && bankMode() && !m_accountText.isEmpty()
                                   ? Json(JsonText::toStd(m_accountText))
                                   : Json(nullptr);
    dto["paymentMode"] = repayment && m_paymentMode
                             ? Json(JsonText::toStd(CaseCodes::paymentModeCode(*m_paymentMode)))
                             : Json(nullptr);
    dto["repaymentMode"] = instalments ? "2" : "1";
    dto["repaymentCompanyId"] = m_payee ? Json(JsonText::toStd(m_payee->id)) : Json(nullptr);
    dto["repaymentCompanyName"] = m_payee ? orNull(m_payee->companyName) : Json(nullptr);
    dto["repaymentChannel"] = nullptr;

    Json annexes = Json::array();
    // Files of one kind are sent, chosen by the type; those added under the other type stay in the
    // form.
    const auto* files = repayment ? m_proofs : m_notarisations;
    const char* subtype =
        repayment ? CaseAnnex::kRepaymentSubtype : CaseAnnex::kNotarizationSubtype;
    for (const FileUploadInfo& f : files->uploadInfoList())
        annexes.push_back(CaseAnnex::fromUpload(f, subtype).toJson());

    // The session may have no user. Ids then go out as empty text and names as null, and the
    // organisation below follows the same rule.
    const auto& user = session().user();
    Json body = Json::object();
    body["caseId"] = JsonText::toStd(m_info.caseId);
    body["caseNo"] = JsonText::toStd(m_info.caseNo);
    body["lawyerId"] = JsonText::toStd(user ? user->id : QString());
    body["lawyerName"] = user ? orNull(user->employeeName) : Json(nullptr);
    body["lawyerCoId"] = JsonText::toStd(m_company ? m_company->id : QString());
    body["lawyerCoName"] = m_company ? orNull(m_company->companyName) : Json(nullptr);
    body["submitType"] = m_submitType;
    body["repaymentInfoDto"] = std::move(dto);
    body["proveAnnexList"] = std::move(annexes);
    return body;
}

bool ExternalMediateUpdateModel::submit() {
    // The order matters: while a request runs or once the report is sent, the form is not
    // validated at all.
    if (actionRunning() || m_sent || !passes(problem())) return false;
    // Sent is sent: the report completes and its draft goes even if the form is closed
    // meanwhile, and even when the answer names no review.
    return runDetachedAction<std::optional<QString>>(
        showProgressDialog(service<MediateService>().externalMediateUpdate(body())),
        QStringLiteral("更新成功"),
        [this](const std::optional<QString>& id) {
            // Runs before m_sent is set, because draftKey() turns empty from then on.
            draftSettled();
            m_sent = true;
            toast().showSuccess(QStringLiteral("更新成功"));
            // An accepted report is reported as such even when no review is named.
            if (!id || id->isEmpty()) {
                emit submittedWithoutReview();
                return;
            }
            // Stored before the signal, so its handlers can already read the id.
            m_reviewId = *id;
            emit submitted();
        },
        {},
        [user = userId(), key = draftKey()](const std::optional<QString>&) {
            // The user and the key were captured by value when the report was sent, so this step
            // uses no member of the form and can run after it is gone.
            DraftWriter::remove(user, key);
        });
}

// The texts are saved as typed, without validation, so a half-filled form survives. The case id is
// not stored, since the draft's key carries it. The keys must match those read by applyDraft().
Json ExternalMediateUpdateModel::draftJson() const {
    Json files = Json::object();
    auto list = [](const FileBulkUploadWidgetController* c) {
        Json out = Json::array();
        for (const FileUploadInfo& f : c->uploadInfoList()) out.push_back(f.toJson());
        return out;
    };
    files["proofs"] = list(m_proofs);
    files["notarisations"] = list(m_notarisations);
    Json d = Json::object();
    d["submitType"] = m_submitType;
    // Null records that nothing was chosen, which integer() in applyDraft() reads back as no
    // value.
    d["instalments"] = m_instalments ? Json(*m_instalments) : Json(nullptr);
    d["agreedAmount"] = JsonText::toStd(m_agreedAmountText);
    d["paymentMode"] = m_paymentMode ? Json(int(*m_paymentMode)) : Json(nullptr);
    d["account"] = JsonText::toStd(m_accountText);
    d["payeeId"] = m_payee ? Json(JsonText::toStd(m_payee->id)) : Json(nullptr);
    d["payeeName"] = m_payee ? JsonText::orNull(m_payee->companyName) : Json(nullptr);
    d["amount"] = JsonText::toStd(m_amountText);
    d["repaymentDate"] = JsonText::toStd(m_repaymentDate);
    d["deadline"] = JsonText::toStd(m_deadline);
    d["pickedDate"] = JsonText::toStd(m_pickedDate);
    d["files"] = std::move(files);
    return d;
}

// Trusts neither the presence nor the type of an entry: a missing or wrongly typed one becomes
// empty text or no choice. The agreement and the payees have to be loaded before, as the type and
// the payee are checked against them.
void ExternalMediateUpdateModel::applyDraft(const Json& d) {
    auto text = [&d](const char* key) {
        const auto it = d.find(key);
        return it != d.end() && it->is_string() ? JsonText::fromStd(it->get<std::string>())
                                                : QString();
    };
    auto integer = [&d](const char* key) -> std::optional<int> {
        const auto it = d.find(key);
        if (it == d.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int>();
    };
    const int type = integer("submitType").value_or(2);
    // A draft saved as type 1 before the agreement was reached opens as a repayment; so does one
    // without a type or with an unknown one.
    m_submitType = type == 1 && !agreementReached() ? 1 : 2;
    m_instalments = integer("instalments");
    // A count such as 0 or 101 is dropped, not clamped, so the user has to choose again.
    if (m_instalments && (*m_instalments < 1 || *m_instalments > 100)) m_instalments.reset();
    m_agreedAmountText = text("agreedAmount");
    const auto mode = integer("paymentMode");
    m_paymentMode = mode && *mode >= 0 && *mode <= int(PaymentMode::Other)
                        ? std::optional<PaymentMode>(PaymentMode(*mode))
                        : std::nullopt;
    // Grouping again is harmless, as the saved spaces are removed first; it also applies the limit
    // of 32 digits to the draft.
    m_accountText = grouped(digitsOnly(text("account")).left(32));
    // The payee is looked up by id among the loaded ones. One that is no longer offered stays
    // unchosen, and problem() then asks for it.
    m_payee.reset();
    const QString payeeId = text("payeeId");
    for (const auto& p : m_payees)
        if (p.id == payeeId) m_payee = p;
    m_amountText = text("amount");
    m_repaymentDate = text("repaymentDate");
    m_deadline = text("deadline");
    m_pickedDate = text("pickedDate");
    // Without a saved picked date, the date of the restored type stands in, so body() still has a
    // day of the month to send.
    if (m_pickedDate.isEmpty()) m_pickedDate = m_submitType == 2 ? m_repaymentDate : m_deadline;
    auto files = [&d](const char* key) {
        QList<FileUploadInfo> out;
        const auto all = d.find("files");
        if (all == d.end() || !all->is_object()) return out;
        const auto list = all->find(key);
        if (list == all->end() || !list->is_array()) return out;
        for (const Json& f : *list) {
            // Caught per entry, so one unreadable file is skipped and the rest of the list is
            // kept.
            try {
                out.append(FileUploadInfo::fromJson(f));
            } catch (const JsonReadError&) {
            }
        }
        return out;
    };
    m_proofs->setInitialFiles(files("proofs"));
    m_notarisations->setInitialFiles(files("notarisations"));
    emit formChanged();
}
