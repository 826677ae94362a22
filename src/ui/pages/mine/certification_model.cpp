/*
 * Runs a two-step certification form and the status view that follows it. getCertificationStatus()
 * loads the record, and fill() spreads it over the form fields and the four upload controllers; a
 * newly uploaded card photo is then sent for recognition, which may replace the card number or
 * expiry date. nextStep() and submit() each run their own step's checks before going on, and the
 * reply to submit() becomes the held record. That record and the recertify flag decide in
 * showsSteps() whether the form or the status is shown. Listeners hear of changes through
 * formChanged(), recordChanged() and stepChanged().
 */
#include "ui/pages/mine/certification_model.h"

#include "manager/session.h"
#include "net/service/user_service.h"
#include "ui/dialog/dialogs.h"
#include "util/date_util.h"
#include "util/log.h"
#include "util/my_toast.h"
#include "util/regex_util.h"

namespace CertificationTexts {

// Keeps the first 3 and last 4 characters, so 18 characters become 3, then 11 stars, then 4. Up to
// 7 characters the kept parts would reveal the whole number, so all of it is starred. Empty input
// stays empty.
QString maskIdNumber(const QString& number) {
    if (number.size() <= 7) return QString(number.size(), u'*');
    return number.left(3) + QString(number.size() - 7, u'*') + number.right(4);
}

// A text that formatDateStr() turns into nothing is shown as it came, so an unusual date stays
// visible instead of disappearing.
QString shownDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    const QString formatted = DateUtil::formatDateStr(*text, QStringLiteral("yyyy-MM-dd"));
    return formatted.isEmpty() ? *text : formatted;
}

}  // namespace CertificationTexts

namespace {
// Rebuilds an upload entry from what the record stores. Without an id there is no file, which the
// step checks later report as a missing photo. The record supplies just an id and a name, so the
// suffix is set here.
std::optional<FileUploadInfo> storedFile(const std::optional<QString>& id,
                                         const std::optional<QString>& name) {
    if (!id || id->isEmpty()) return std::nullopt;
    FileUploadInfo file;
    file.id = *id;
    file.fileName = name;
    file.fileSuffix = QStringLiteral("jpg");
    return file;
}
}  // namespace

// The controllers are children of this model and are deleted with it. The two card sides alone are
// connected to recognition; the certificate and the portrait photo are simply uploaded.
CertificationModel::CertificationModel(UserService* users, FileService* files, QObject* parent)
    : BaseModel(parent),
      m_front(new FileSingleUploadController(files, this)),
      m_back(new FileSingleUploadController(files, this)),
      m_certificate(new FileSingleUploadController(files, this)),
      m_idPhoto(new FileSingleUploadController(files, this)) {
    provide(users);
    connect(m_front, &FileSingleUploadController::uploaded, this,
            [this](const FileUploadInfo& file) { recognise(m_frontRecognition, file, true); });
    connect(m_back, &FileSingleUploadController::uploaded, this,
            [this](const FileUploadInfo& file) { recognise(m_backRecognition, file, false); });
}

// Each card side has its own slot, which keeps the two requests apart when both photos are
// uploaded close together. The service is told the side as "1" for the portrait and "2" for the
// other.
void CertificationModel::recognise(RequestSlot& slot, const FileUploadInfo& file, bool portrait) {
    if (file.id.isEmpty()) return;
    slot.start<IDCardInfo>(
        service<UserService>().iDCardRecognition(
            file.id, portrait ? QStringLiteral("1") : QStringLiteral("2")),
        [this, portrait](const IDCardInfo& card) {
            // Only what was read replaces what is there: nothing typed is wiped.
            if (portrait && card.id && !card.id->isEmpty()) {
                m_cardNo = *card.id;
                emit formChanged();
            }
            if (!portrait && card.expiryDate && !card.expiryDate->isEmpty()) {
                m_expireDate = *card.expiryDate;
                emit formChanged();
            }
        },
        [](const AppError& error) {
            // Silent for the user; the reply's content stays out of the log.
            qCDebug(lcModel).noquote()
                << "identity card recognition failed, kind" << int(error.kind);
        });
}

// Falls back from the record's employee to the signed-in user and then to an empty UserInfo, so
// callers need no check for a missing person.
UserInfo CertificationModel::employeeOf(const CertificationInfo& record) const {
    if (record.employee) return *record.employee;
    return session().user().value_or(UserInfo());
}

void CertificationModel::getCertificationStatus() {
    setBusy();
    m_load.start<CertificationInfo>(
        service<UserService>().getCertification(),
        [this](const CertificationInfo& record) {
            // Set before fill(), so that a formChanged() listener already sees the new record.
            m_record = record;
            // Held apart from m_record because submissionBody() sends this id; the reply to
            // submit() leaves it alone.
            m_openedId = record.id;
            fill(record);
            emit recordChanged();
            // The step itself has not moved, but showsSteps() depends on the record, so its
            // readers must be told as well.
            emit stepChanged();
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
}

// Overwrites the whole form, including anything typed since the last load. A card number present
// in the record wins even when it is empty; the employee's number is used only when the record has
// none. The expiry date comes from the employee alone.
void CertificationModel::fill(const CertificationInfo& record) {
    const UserInfo employee = employeeOf(record);
    m_cardNo = record.cardNo ? *record.cardNo : employee.idCard.value_or(QString());
    m_expireDate = CertificationTexts::shownDate(employee.idCardExpireDate);
    // The record's Url fields are used as file ids here, and submissionBody() writes the ids back
    // under the same keys.
    m_front->setInitialFile(storedFile(record.cardImageFrontUrl, record.cardImageFrontName));
    m_back->setInitialFile(storedFile(record.cardImageAfterUrl, record.cardImageAfterName));
    m_certificate->setInitialFile(
        storedFile(record.certificationImageUrl, record.certificationImageName));
    m_idPhoto->setInitialFile(storedFile(record.idPhotoUrl, record.idPhotoName));
    // Missing texts become empty strings, so the checks and the form handle a single kind of "not
    // filled in".
    m_type = record.type.value_or(QString());
    m_lawyerCoName = record.lawyerCoName.value_or(QString());
    m_certificateId = record.certificateId.value_or(QString());
    m_authorName = record.authorName.value_or(QString());
    m_authorTime = CertificationTexts::shownDate(record.authorTime);
    emit formChanged();
}

std::optional<QString> CertificationModel::stepOneProblem() const {
    // The order decides which message the user sees. For each photo the running upload is tested
    // before the missing file, so someone who has just picked a photo is asked to wait, not to
    // upload it again. Likewise an empty card number is reported before a malformed one.
    const auto problem =
        FormChecks()
            .hint(m_front->isUploadComplete(),
                  QStringLiteral("正在上传身份证人像面照片，请稍后再试"))
            .hint(m_front->uploadInfo().has_value(), QStringLiteral("请上传身份证人像面照片"))
            .hint(m_back->isUploadComplete(),
                  QStringLiteral("正在上传身份证国徽面照片，请稍后再试"))
            .hint(m_back->uploadInfo().has_value(), QStringLiteral("请上传身份证国徽面照片"))
            .hint(!m_cardNo.isEmpty(), QStringLiteral("请输入身份证号"))
            .hint(RegexUtil::isIDCard18(m_cardNo), QStringLiteral("请输入正确的18位身份证号"))
            .hint(!m_expireDate.isEmpty(), QStringLiteral("请选择证件有效期"))
            .first();
    if (!problem) return std::nullopt;
    return problem->message;
}

// Requires the type and the two photos. The institution, certificate number, issuing authority and
// issue date may stay empty and are sent that way.
std::optional<QString> CertificationModel::stepTwoProblem() const {
    const auto problem =
        FormChecks()
            .hint(!m_type.isEmpty(), QStringLiteral("请选择身份类别"))
            .hint(m_certificate->isUploadComplete(),
                  QStringLiteral("正在上传执业资格证书，请稍后再试"))
            .hint(m_certificate->uploadInfo().has_value(), QStringLiteral("请上传执业资格证书"))
            .hint(m_idPhoto->isUploadComplete(), QStringLiteral("正在上传证件照，请稍后再试"))
            .hint(m_idPhoto->uploadInfo().has_value(), QStringLiteral("请上传个人证件照"))
            .first();
    if (!problem) return std::nullopt;
    return problem->message;
}

bool CertificationModel::nextStep() {
    if (const auto problem = stepOneProblem()) {
        toast().showInfo(*problem);
        return false;
    }
    // The step moves only after the checks pass, so a refused attempt leaves the user on the same
    // step.
    setStep(2);
    return true;
}

void CertificationModel::previousStep() {
    setStep(1);
}

// A missing file goes out as JSON null for both its id and its name, while the text fields are
// sent as they stand, empty ones included. The keys must match what the service expects.
Json CertificationModel::submissionBody() const {
    using JsonText::orNull;
    using JsonText::toStd;
    const auto front = m_front->uploadInfo();
    const auto back = m_back->uploadInfo();
    const auto certificate = m_certificate->uploadInfo();
    const auto photo = m_idPhoto->uploadInfo();
    const auto idOf = [](const std::optional<FileUploadInfo>& f) {
        return f ? orNull(f->id) : Json(nullptr);
    };
    const auto nameOf = [](const std::optional<FileUploadInfo>& f) {
        return f ? orNull(f->fileName) : Json(nullptr);
    };
    Json body = Json::object();
    body["id"] = orNull(m_openedId);
    body["lawyerCoName"] = toStd(m_lawyerCoName);
    body["type"] = toStd(m_type);
    body["certificateId"] = toStd(m_certificateId);
    body["authorName"] = toStd(m_authorName);
    body["authorTime"] = toStd(m_authorTime);
    body["cardNo"] = toStd(m_cardNo);
    body["expireDate"] = toStd(m_expireDate);
    body["cardImageFrontUrl"] = idOf(front);
    body["cardImageAfterUrl"] = idOf(back);
    body["certificationImageUrl"] = idOf(certificate);
    body["cardImageFrontName"] = nameOf(front);
    body["cardImageAfterName"] = nameOf(back);
    body["certificationImageName"] = nameOf(certificate);
    body["idPhotoUrl"] = idOf(photo);
    body["idPhotoName"] = nameOf(photo);
    return body;
}

// Checks step two only; step one is checked by nextStep() on the way here.
bool CertificationModel::submit() {
    if (const auto problem = stepTwoProblem()) {
        toast().showInfo(*problem);
        return false;
    }
    return runAction<CertificationInfo>(
        showProgressDialog(service<UserService>().addCertification(submissionBody())),
        [this](const CertificationInfo& record) {
            // The reply is kept as the new record, so the status, labels and detail rows are up to
            // date without another load.
            m_record = record;
            emit recordChanged();
            toast().showSuccess(QStringLiteral("提交成功"));
            setStep(3);
        },
        [this](const AppError& error) {
            qCDebug(lcModel).noquote() << "certification not sent:" << error.toString();
            showErrorToast(&error, error.toString());
        });
}

// On success the page is asked to close; the held record is not loaded again.
bool CertificationModel::cancelReview() {
    const QString id = m_record ? m_record->id.value_or(QString()) : QString();
    return runAction<Done>(showProgressDialog(service<UserService>().cancelCertification(id)),
                           [this](const Done&) {
                               toast().showSuccess(QStringLiteral("已取消审核"));
                               emit closeRequested();
                           });
}

void CertificationModel::startRecertification() {
    // Set before the reload, because showsSteps() would otherwise switch back to the status view
    // as soon as a record with a known status is held. The members are written directly so that
    // one stepChanged() covers both, and the form is then filled again from the stored record.
    m_recertify = true;
    m_step = 1;
    emit stepChanged();
    getCertificationStatus();
}

// Must agree with the label from statusAction(): a pending record is withdrawn, and any other
// state starts the certification again.
void CertificationModel::statusActionTriggered() {
    if (m_record && m_record->statusValue() == CertificationStatus::pending)
        cancelReview();
    else
        startRecertification();
}

// Valid indexes are 0 to 5 for the six choices; -1 or 6 changes nothing. The chosen text itself is
// stored and sent as the type, so rewording a choice also changes the submitted data.
void CertificationModel::chooseType(int index) {
    const QStringList choices = typeChoices();
    if (index < 0 || index >= choices.size()) return;
    m_type = choices.at(index);
    emit formChanged();
}

void CertificationModel::chooseExpireDate(const QDateTime& date) {
    // An invalid date, such as one from a picker closed without a choice, keeps the current value.
    // Valid dates are written in the same format that shownDate() asks for.
    if (!date.isValid()) return;
    m_expireDate = date.date().toString(QStringLiteral("yyyy-MM-dd"));
    emit formChanged();
}

void CertificationModel::chooseAuthorTime(const QDateTime& date) {
    if (!date.isValid()) return;
    m_authorTime = date.date().toString(QStringLiteral("yyyy-MM-dd"));
    emit formChanged();
}

// Like the other setters here, it stays silent when the value is unchanged, so a two-way binding
// does not echo back and forth.
void CertificationModel::setRecertify(bool on) {
    if (on == m_recertify) return;
    m_recertify = on;
    emit stepChanged();
}

void CertificationModel::setStep(int step) {
    if (step == m_step) return;
    m_step = step;
    emit stepChanged();
}

// The form is shown while there is no record, while certification is being redone, or when the
// status is unKnown. A pending record therefore shows its status until startRecertification() or
// setRecertify(true) is called.
bool CertificationModel::showsSteps() const {
    return !m_record || m_recertify || m_record->statusValue() == CertificationStatus::unKnown;
}

void CertificationModel::setCardNo(const QString& v) {
    if (v == m_cardNo) return;
    m_cardNo = v;
    emit formChanged();
}

void CertificationModel::setLawyerCoName(const QString& v) {
    if (v == m_lawyerCoName) return;
    m_lawyerCoName = v;
    emit formChanged();
}

void CertificationModel::setCertificateId(const QString& v) {
    if (v == m_certificateId) return;
    m_certificateId = v;
    emit formChanged();
}

void CertificationModel::setAuthorName(const QString& v) {
    if (v == m_authorName) return;
    m_authorName = v;
    emit formChanged();
}

// chooseType() picks by position in this list, so a page must offer the choices in the same order.
QStringList CertificationModel::typeChoices() const {
    return {QStringLiteral("律师"),   QStringLiteral("法律服务工作者"),
            QStringLiteral("公证员"), QStringLiteral("人民调解员"),
            QStringLiteral("调解员"), QStringLiteral("其他")};
}

// Having no record counts as unKnown, here and in the icon and action below.
QString CertificationModel::statusLabel() const {
    return CertificationStatusNs::label(m_record ? m_record->statusValue()
                                                 : CertificationStatus::unKnown);
}

QString CertificationModel::statusIcon() const {
    return CertificationStatusNs::icon(m_record ? m_record->statusValue()
                                                : CertificationStatus::unKnown);
}

// Uses the same fallback as fill(), from the record to the employee, but only the masked number
// leaves this method.
QString CertificationModel::statusCardNo() const {
    if (!m_record) return {};
    const QString number =
        m_record->cardNo ? *m_record->cardNo : employeeOf(*m_record).idCard.value_or(QString());
    return CertificationTexts::maskIdNumber(number);
}

QVariantList CertificationModel::detailRows() const {
    if (!m_record) return {};
    // A missing value becomes an empty text, so the row keeps its place and its label.
    const auto row = [](const QString& label, const std::optional<QString>& value) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("value"), value.value_or(QString())}};
    };
    return {row(QStringLiteral("执业机构"), m_record->lawyerCoName),
            row(QStringLiteral("证件类型"), m_record->type),
            row(QStringLiteral("执业证号"), m_record->certificateId),
            row(QStringLiteral("发证机关"), m_record->authorName),
            row(QStringLiteral("发证日期"), CertificationTexts::shownDate(m_record->authorTime))};
}

QString CertificationModel::refuseReason() const {
    return m_record ? m_record->refuseReason.value_or(QString()) : QString();
}

// Succeed and the default case differ in wording only; both lead statusActionTriggered() to
// startRecertification().
QString CertificationModel::statusAction() const {
    switch (m_record ? m_record->statusValue() : CertificationStatus::unKnown) {
        case CertificationStatus::pending:
            return QStringLiteral("取消审核");
        case CertificationStatus::succeed:
            return QStringLiteral("变更认证");
        default:
            break;
    }
    return QStringLiteral("重新认证");
}
