/*
 * Drives the application to register an organisation: filling in the form, sending it, and
 * following its review. CompanyCreateFormModel holds the typed fields and five pictures, and
 * picture recognition fills some of the fields. Its submit() checks the form, builds a
 * CompanyCreateInfo and hands that to CompanyCreateModel, which sends it and keeps it for the
 * summary. CompanyReviewDetailModel loads one stored application and can turn it back into a
 * CompanyCreateInfo, the type that start() of the form takes for a resubmission. The summary and
 * the review result share the row builders in CreationTexts, which differ only in label wording.
 */
#include "ui/pages/addressbook/company_create_models.h"

#include "manager/session.h"
#include "model/entity/address_info.h"
#include "net/service/address_service.h"
#include "net/service/user_service.h"
#include "ui/dialog/dialogs.h"
#include "ui/pages/addressbook/address_book_models.h"
#include "ui/pages/addressbook/join_models.h"
#include "ui/pages/mine/certification_model.h"
#include "util/log.h"
#include "util/my_toast.h"
#include "util/regex_util.h"

namespace {
// An empty date goes on as nullopt rather than as an empty string, so a date that was never given
// reaches shownDate() as missing.
QString shownDateText(const QString& text) {
    return CertificationTexts::shownDate(text.isEmpty() ? std::nullopt : std::optional(text));
}

QVariantMap row(const QString& label, const QString& value) {
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

// A picture on its way up; one that failed is simply left out.
bool stillUploading(const FileSingleUploadController* c) {
    return c->item() && !c->item()->isUploaded() && !c->item()->failed();
}

// Gives nothing until the picture has a file id, so a picture that was never added or has no
// stored file yields no attachment and the callers need no check of their own.
std::optional<CommonAnnex> annexOf(const FileSingleUploadController* c, AnnexType type) {
    const auto file = c->uploadInfo();
    if (!file || file->id.isEmpty()) return std::nullopt;
    CommonAnnex a;
    a.fileId = file->id;
    a.fileName = file->fileName;
    a.fileSize = file->fileSize;
    a.fileSuffix = file->fileSuffix;
    a.fileUrl = file->fileUrl;
    a.createTime = file->createTime;
    a.annexType = type;
    return a;
}

// Used when recognition results are merged: a value that is missing or empty leaves the kept text
// as it was.
QString nonEmptyOr(const std::optional<QString>& read, const QString& kept) {
    return read && !read->isEmpty() ? *read : kept;
}

// A picture without a file id is written as JSON null, which applyDraft() skips because it accepts
// only objects there.
Json fileJson(const FileSingleUploadController* c) {
    const auto file = c->uploadInfo();
    return file && !file->id.isEmpty() ? file->toJson() : Json(nullptr);
}
}  // namespace

namespace CreationTexts {
QString shownDate(const QString& text) {
    return shownDateText(text);
}

// The values are the same for both wordings. The summary names the responsible person in the
// identity labels, while the result uses the short labels. An empty short name is shown as the
// full company name.
QVariantList mainRows(const CompanyCreateInfo& info, Wording wording) {
    const bool summary = wording == Wording::summary;
    return {
        row(QStringLiteral("统一社会信用代码："), info.socialCreditCode),
        row(QStringLiteral("机构名称："), info.companyName),
        row(QStringLiteral("机构简称："),
            info.nickName.isEmpty() ? info.companyName : info.nickName),
        row(QStringLiteral("负责人姓名："), info.corporateName),
        row(QStringLiteral("负责人联系方式："), info.corporatePhone),
        row(summary ? QStringLiteral("负责人身份证号：") : QStringLiteral("身份证号："),
            info.corporateIdCard),
        row(summary ? QStringLiteral("负责人证件有效期：") : QStringLiteral("证件有效期："),
            shownDateText(info.corporateIdCardExpireDate)),
    };
}

// The first row tells who becomes super administrator, the creator or the responsible person; the
// rows after it show that person's data as stored in info.
QVariantList adminRows(const CompanyCreateInfo& info, Wording wording) {
    const bool summary = wording == Wording::summary;
    return {
        row(QStringLiteral("指定超级管理员："),
            info.creatorIsAdmin() ? QStringLiteral("创建人") : QStringLiteral("负责人")),
        row(QStringLiteral("超管姓名："), info.adminName),
        row(summary ? QStringLiteral("超管身份证号：") : QStringLiteral("身份证号："),
            info.adminIdCard),
        row(summary ? QStringLiteral("超管证件有效期：") : QStringLiteral("证件有效期："),
            shownDateText(info.adminIdCardExpireDate)),
    };
}
}  // namespace CreationTexts

// ---------------------------------------------------------------------------------------------

CompanyCreateModel::CompanyCreateModel(AddressService* address, UserService* users, QObject* parent)
    : BaseModel(parent) {
    // The methods below reach both services through service<T>(), so they are provided here,
    // before any request can start.
    provide(address);
    provide(users);
}

// Asks two things at once and becomes idle only when both answers are in. Since the authentication
// question recovers to false, only a failure to read the pending application puts the model into
// the error state.
void CompanyCreateModel::initDate() {
    setBusy();
    // A failed authentication question counts as "not authenticated".
    auto realName = service<UserService>().judgeRealNameAuthentication().recover(
        [](const AppError&) { return false; });
    m_load.start<std::tuple<bool, std::optional<CompanyReviewInfoDetail>>>(
        whenAll(realName, service<AddressService>().getCompanyCreateRecordUnderReview()),
        [this](const std::tuple<bool, std::optional<CompanyReviewInfoDetail>>& both) {
            // Stored before createInfoChanged goes out: the form relays that signal as
            // formChanged, and showsAdminBlock() then reads the new authentication answer.
            m_realName = std::get<0>(both);
            const auto& pending = std::get<1>(both);
            // Without a pending application the old info is dropped, so the summary methods return
            // empty values again.
            m_createInfo = pending
                               ? std::optional(CompanyCreateInfo::fromCompanyReviewInfo(*pending))
                               : std::nullopt;
            emit createInfoChanged();
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
}

// Returns false without sending while another action runs. An application without a credit code is
// sent straight away; one with a code is first checked for being taken, and creation follows only
// if it is free.
bool CompanyCreateModel::createCompany(const CompanyCreateInfo& info) {
    if (actionRunning()) return false;
    auto& address = service<AddressService>();
    // Both branches give a Future<Done>, so the progress dialog and the result handling below
    // treat the one-step and the two-step route alike. The continuation captures info by value
    // because it runs after this method has returned and the caller's reference may be gone.
    Future<Done> sending = info.socialCreditCode.isEmpty()
                               ? address.createOrganization(info)
                               : address.checkCompanyIsCreated(info.socialCreditCode)
                                     .andThen([&address, info](const bool& taken) -> Future<Done> {
                                         // A taken code is turned into a failed future, so
                                         // createOrganization() is not called and the message
                                         // travels the same way as a service error.
                                         if (taken)
                                             return Future<Done>::failed(AppError::notSuccess(
                                                 QStringLiteral("企业注册号已被占用")));
                                         return address.createOrganization(info);
                                     });
    return runAction<Done>(showProgressDialog(sending), [this, info](const Done&) {
        // The sent info is kept before the signals go out, so listeners of createInfoChanged and
        // created already find the new summary. The form answers created by settling its draft.
        m_createInfo = info;
        emit createInfoChanged();
        toast().showSuccess(QStringLiteral("提交成功"));
        emit created();
    });
}

// Empty until initDate() has found a pending application or createCompany() has succeeded.
QVariantList CompanyCreateModel::summaryMain() const {
    return m_createInfo ? CreationTexts::mainRows(*m_createInfo, CreationTexts::Wording::summary)
                        : QVariantList();
}

QVariantList CompanyCreateModel::summaryAdmin() const {
    return m_createInfo ? CreationTexts::adminRows(*m_createInfo, CreationTexts::Wording::summary)
                        : QVariantList();
}

QString CompanyCreateModel::summaryAreas() const {
    return m_createInfo ? m_createInfo->serviceAreasName : QString();
}

// ---------------------------------------------------------------------------------------------

CompanyCreateFormModel::CompanyCreateFormModel(UserService* users, FileService* files,
                                               QObject* parent)
    : BaseFormModel(parent),
      m_license(new FileSingleUploadController(files, this)),
      m_corporateFront(new FileSingleUploadController(files, this)),
      m_corporateBack(new FileSingleUploadController(files, this)),
      m_adminFront(new FileSingleUploadController(files, this)),
      m_adminBack(new FileSingleUploadController(files, this)) {
    provide(users);
    // A fresh upload starts recognition with fill set to true, so what is read goes into the
    // fields. start() and applyDraft() call recogniseCard() with false instead, because their
    // fields already hold values that must not be overwritten.
    connect(m_license, &FileSingleUploadController::uploaded, this,
            [this](const FileUploadInfo& f) { recogniseLicense(f); });
    connect(m_corporateFront, &FileSingleUploadController::uploaded, this,
            [this](const FileUploadInfo& f) { recogniseCard(false, true, f, true); });
    connect(m_corporateBack, &FileSingleUploadController::uploaded, this,
            [this](const FileUploadInfo& f) { recogniseCard(false, false, f, true); });
    connect(m_adminFront, &FileSingleUploadController::uploaded, this,
            [this](const FileUploadInfo& f) { recogniseCard(true, true, f, true); });
    connect(m_adminBack, &FileSingleUploadController::uploaded, this,
            [this](const FileUploadInfo& f) { recogniseCard(true, false, f, true); });
    // A picture added or dropped is part of the draft too.
    for (auto* c : {m_license, m_corporateFront, m_corporateBack, m_adminFront, m_adminBack}) {
        connect(c, &FileSingleUploadController::uploaded, this, [this] { draftEdited(); });
        // changed counts as an edit only when it leaves the picture empty, which is a removal. A
        // finished upload is already covered by the connection above.
        connect(c, &FileSingleUploadController::changed, this, [this, c] {
            if (c->isEmpty()) draftEdited();
        });
    }
}

CompanyCreateFormModel::~CompanyCreateFormModel() {
    // The query stored in the controller captures this form, so it has to be withdrawn before the
    // form goes; otherwise the controller would call into a destroyed object.
    if (m_controller) m_controller->setEditingQuery({});
}

// Lets the controller ask whether the form has input. The old controller loses its query before
// the new one gets it, so only one controller refers to this form at a time.
void CompanyCreateFormModel::setController(CreateCompanyController* controller) {
    if (controller == m_controller) return;
    if (m_controller) m_controller->setEditingQuery({});
    m_controller = controller;
    if (m_controller) m_controller->setEditingQuery([this] { return hasInput(); });
    emit formChanged();
}

void CompanyCreateFormModel::setCreateModel(CompanyCreateModel* model) {
    if (model == m_createModel) return;
    // Cuts every connection from the old model to this form. If they stayed, a created signal from
    // the old model would still settle this form's draft.
    if (m_createModel) disconnect(m_createModel, nullptr, this, nullptr);
    m_createModel = model;
    if (m_createModel) {
        connect(m_createModel, &CompanyCreateModel::createInfoChanged, this,
                &CompanyCreateFormModel::formChanged);
        connect(m_createModel, &CompanyCreateModel::created, this, [this] { draftSettled(); });
    }
    emit formChanged();
}

// Resets the whole form, either to the given application or to empty fields. It can be called
// again on the same form, as it assigns each text field and picture anew.
void CompanyCreateFormModel::start(const QVariant& initial) {
    Filling filling(this);
    m_initial.reset();
    if (initial.canConvert<CompanyCreateInfo>()) {
        const auto info = initial.value<CompanyCreateInfo>();
        // Other company types are ignored and the form starts empty, since buildInfo() always
        // sends peopleMediation.
        if (info.isPeopleMediation()) m_initial = info;
    }
    const CompanyCreateInfo from = m_initial.value_or(CompanyCreateInfo{});
    m_licenseNumber = from.socialCreditCode;
    m_companyName = from.companyName;
    // Same fallback as in the rows: an application without a short name starts with the full name,
    // so the check for a short name in problem() does not stop it.
    m_nickName = from.nickName.isEmpty() ? from.companyName : from.nickName;
    m_corporateName = from.corporateName;
    m_corporatePhone = from.corporatePhone;
    m_corporateIdCard = from.corporateIdCard;
    m_corporateValidity = shownDateText(from.corporateIdCardExpireDate);
    m_adminIdCard = from.adminIdCard;
    m_adminValidity = shownDateText(from.adminIdCardExpireDate);
    m_areasText = from.serviceAreasName;
    // No choice has been made on this form yet. While m_areas is unset, areaIds() and buildInfo()
    // take the areas from m_initial, whose names are already in m_areasText.
    m_areas.reset();
    const auto& user = session().user();
    const QString myMobile = user ? user->mobile.value_or(QString()) : QString();
    // A stored choice wins. Without one, the creator is preselected unless the responsible
    // person's phone is the user's own: an empty form gives true, a phone equal to the user's
    // mobile gives false, and a different phone gives true.
    m_creator = from.selectedCurrentCreator.value_or(from.corporatePhone.isEmpty() ||
                                                     from.corporatePhone != myMobile);
    const auto give = [&from](FileSingleUploadController* c, AnnexType type) {
        const auto annex = from.annexOf(type);
        // Called for each picture even when the application has none, so that nullopt replaces
        // whatever an earlier start() had put there.
        c->setInitialFile(annex ? std::optional(annex->toFileUploadInfo()) : std::nullopt);
    };
    give(m_license, AnnexType::businessLicense);
    give(m_corporateFront, AnnexType::corporateIdCardFront);
    give(m_corporateBack, AnnexType::corporateIdCardBack);
    give(m_adminFront, AnnexType::adminIdCardFront);
    give(m_adminBack, AnnexType::adminIdCardBack);
    // Sex, address and birthday are read from the picture again: the stored request does not
    // give them back, and a resubmission would lose them.
    if (const auto front = m_corporateFront->uploadInfo())
        recogniseCard(false, true, *front, false);
    // Comes after the fields are filled: draftKey() depends on m_initial, and applyDraft() leaves
    // areas, pictures and the creator choice as set above where the draft holds none.
    offerDraft();
    emit formChanged();
}

// Keeps drafts of resubmissions apart from the draft of a new application. With a sourceId of 42
// the key is "companyCreate:42"; without one it is plain "companyCreate".
QString CompanyCreateFormModel::draftKey() const {
    return m_initial && !m_initial->sourceId.isEmpty()
               ? QStringLiteral("companyCreate:") + m_initial->sourceId
               : QStringLiteral("companyCreate");
}

// The counterpart of applyDraft(): the key names must match in both, or a field is lost when the
// draft comes back.
Json CompanyCreateFormModel::draftJson() const {
    Json d = Json::object();
    const auto put = [&d](const char* key, const QString& v) { d[key] = JsonText::toStd(v); };
    put("licenseNumber", m_licenseNumber);
    put("companyName", m_companyName);
    put("nickName", m_nickName);
    put("corporateName", m_corporateName);
    put("corporatePhone", m_corporatePhone);
    put("corporateIdCard", m_corporateIdCard);
    put("corporateValidity", m_corporateValidity);
    put("adminIdCard", m_adminIdCard);
    put("adminValidity", m_adminValidity);
    d["creator"] = m_creator;
    // Areas are written only once chosen on this form. Without these keys applyDraft() keeps the
    // areas that start() took from the application.
    if (m_areas) {
        put("areaIds", m_areas->first.join(u','));
        put("areaNames", m_areas->second.join(u','));
    }
    d["license"] = fileJson(m_license);
    d["corporateFront"] = fileJson(m_corporateFront);
    d["corporateBack"] = fileJson(m_corporateBack);
    d["adminFront"] = fileJson(m_adminFront);
    d["adminBack"] = fileJson(m_adminBack);
    return d;
}

// Puts a stored draft over the current form. Text fields missing from the draft become empty,
// while a missing creator choice, area list or picture leaves the present one standing.
void CompanyCreateFormModel::applyDraft(const Json& draft) {
    if (!draft.is_object()) return;
    // Reads one text and cuts it to the field's limit, so a draft cannot bring in more than the
    // field may hold: a 20-character phone number comes back as its first 11 characters. A missing
    // key or a value that is not a string gives an empty text.
    const auto text = [&draft](const char* key, int limit) {
        const auto it = draft.find(key);
        return it != draft.end() && it->is_string()
                   ? JsonText::fromStd(it->get<std::string>()).left(limit)
                   : QString();
    };
    m_licenseNumber = text("licenseNumber", 18);
    m_companyName = text("companyName", kNameLimit);
    m_nickName = text("nickName", kNickNameLimit);
    m_corporateName = text("corporateName", 10);
    m_corporatePhone = text("corporatePhone", 11);
    m_corporateIdCard = text("corporateIdCard", 18);
    m_corporateValidity = text("corporateValidity", 64);
    m_adminIdCard = text("adminIdCard", 18);
    m_adminValidity = text("adminValidity", 64);
    if (const auto it = draft.find("creator"); it != draft.end() && it->is_boolean())
        m_creator = it->get<bool>();
    const QString ids = text("areaIds", 100000);
    const QString names = text("areaNames", 100000);
    if (!ids.isEmpty()) {
        // Ids and names are split at the same separator that draftJson() joined them with, so
        // "1,2" and "A,B" become two areas again, paired by position.
        m_areas = qMakePair(ids.split(u','), names.split(u','));
        m_areasText = names;
    }
    const auto file = [&draft](FileSingleUploadController* c, const char* key) {
        const auto it = draft.find(key);
        std::optional<FileUploadInfo> f;
        if (it != draft.end() && it->is_object()) {
            try {
                f = FileUploadInfo::fromJson(*it);
            } catch (const JsonReadError&) {
                // A picture entry that cannot be read is dropped by itself, and the rest of the
                // draft is still applied.
                f.reset();
            }
        }
        if (f && !f->id.isEmpty()) c->setInitialFile(f);
    };
    file(m_license, "license");
    file(m_corporateFront, "corporateFront");
    file(m_corporateBack, "corporateBack");
    file(m_adminFront, "adminFront");
    file(m_adminBack, "adminBack");
    // Has to follow the file() calls, as it reads the picture just restored. The draft does not
    // store sex, address and birthday, so they are recognised again, without touching the restored
    // fields.
    if (const auto front = m_corporateFront->uploadInfo())
        recogniseCard(false, true, *front, false);
    emit formChanged();
}

// Takes the member by reference so that one method serves all text fields. Writing the same value
// again does nothing, so it neither signals a change nor marks the draft as edited.
void CompanyCreateFormModel::setField(QString& member, const QString& value) {
    if (value == member) return;
    member = value;
    emit formChanged();
    draftEdited();
}

// Only the day is kept: 2030-05-01 14:20 becomes "2030-05-01". An invalid date gives an empty
// text, which problem() then reports as missing.
void CompanyCreateFormModel::chooseCorporateValidity(const QDateTime& date) {
    setField(m_corporateValidity, date.date().toString(QStringLiteral("yyyy-MM-dd")));
}

void CompanyCreateFormModel::chooseAdminValidity(const QDateTime& date) {
    setField(m_adminValidity, date.date().toString(QStringLiteral("yyyy-MM-dd")));
}

// Replaces the whole choice. Entries that are not an AddressInfo are skipped in both lists
// together, so ids and names keep matching by position.
void CompanyCreateFormModel::setAreas(const QVariant& areas) {
    // "取消" answers nothing: the choice stays.
    if (!areas.isValid() || areas.isNull() || !areas.canConvert<QVariantList>()) return;
    QStringList ids, names;
    for (const QVariant& v : areas.toList()) {
        if (!v.canConvert<AddressInfo>()) continue;
        const auto area = v.value<AddressInfo>();
        ids.append(area.id);
        names.append(area.text);
    }
    // An empty list is a choice too: m_areas is then set but holds nothing, areaIds() no longer
    // falls back to the original application, and problem() asks for an area.
    m_areas = qMakePair(ids, names);
    if (!ids.isEmpty())
        m_areasText = names.join(u',');
    else
        m_areasText.clear();
    emit formChanged();
    draftEdited();
}

// A choice made on this form comes first, then the areas of the application being resubmitted,
// then an empty text.
QString CompanyCreateFormModel::areaIds() const {
    if (m_areas) return m_areas->first.join(u',');
    return m_initial ? m_initial->serviceAreas : QString();
}

void CompanyCreateFormModel::setSelectedCurrentCreator(bool creator) {
    if (creator == m_creator) return;
    m_creator = creator;
    emit formChanged();
    draftEdited();
}

// The creator has to prove their identity only if they become super administrator and are not yet
// authenticated. Without a create model they count as not authenticated. problem(), annexes() and
// buildInfo() all ask this method, so what is checked and what is sent stay in step.
bool CompanyCreateFormModel::showsAdminBlock() const {
    return m_creator && !(m_createModel && m_createModel->realNameAuthenticated());
}

QString CompanyCreateFormModel::corporateChoiceText() const {
    return m_corporateName.isEmpty() ? QStringLiteral("负责人")
                                     : QStringLiteral("负责人(") + m_corporateName + u')';
}

QString CompanyCreateFormModel::creatorChoiceText() const {
    const auto& user = session().user();
    return QStringLiteral("当前创建人(") +
           (user ? user->employeeName.value_or(QString()) : QString()) + u')';
}

// Looks at the text fields only; pictures and the creator choice do not count. Values that start()
// took from an application count just like typed ones.
bool CompanyCreateFormModel::hasInput() const {
    for (const QString* f :
         {&m_licenseNumber, &m_companyName, &m_nickName, &m_corporateName, &m_corporatePhone,
          &m_corporateIdCard, &m_corporateValidity, &m_areasText, &m_adminIdCard, &m_adminValidity})
        if (!f->isEmpty()) return true;
    return false;
}

// Reads the credit code, company name and responsible person from the licence. Results are cut to
// 18 characters for the code, kNameLimit for the company name and 10 for the person, the same
// limits applyDraft() uses.
void CompanyCreateFormModel::recogniseLicense(const FileUploadInfo& file) {
    if (file.id.isEmpty()) return;
    m_licenseReading.start<BusinessLicenseInfo>(
        service<UserService>().businessLicenseRecognition(file.id),
        [this](const BusinessLicenseInfo& read) {
            // What was read replaces what was typed; what was not read wipes nothing.
            m_licenseNumber = nonEmptyOr(read.registCode, m_licenseNumber).left(18);
            m_companyName = nonEmptyOr(read.sellerFullName, m_companyName).left(kNameLimit);
            m_corporateName = nonEmptyOr(read.legalPerson, m_corporateName).left(10);
            emit formChanged();
            draftEdited();
        },
        [](const AppError& error) {
            qCDebug(lcModel) << "licence recognition failed, kind" << int(error.kind);
        });
}

// admin picks the person and portrait the side of the card. The portrait side supplies the card
// number, the other side the expiry date. With fill false the card data is only remembered, and
// neither the fields nor the draft change.
void CompanyCreateFormModel::recogniseCard(bool admin, bool portrait, const FileUploadInfo& file,
                                           bool fill) {
    if (file.id.isEmpty()) return;
    // Each of the four pictures has a slot of its own, so reading the back of a card does not
    // disturb a reading of its front that is still running.
    RequestSlot& slot = admin ? (portrait ? m_adminFrontReading : m_adminBackReading)
                              : (portrait ? m_corporateFrontReading : m_corporateBackReading);
    slot.start<IDCardInfo>(
        service<UserService>().iDCardRecognition(
            file.id, portrait ? QStringLiteral("1") : QStringLiteral("2")),
        [this, admin, portrait, fill](const IDCardInfo& card) {
            // Stored before the fill check, since a call with fill false is made just for this:
            // buildInfo() takes the responsible person's sex, address and birthday from the
            // remembered card.
            if (portrait) (admin ? m_adminCard : m_corporateCard) = card;
            if (!fill) return;
            QString& number = admin ? m_adminIdCard : m_corporateIdCard;
            QString& validity = admin ? m_adminValidity : m_corporateValidity;
            if (portrait)
                number = nonEmptyOr(card.id, number).left(18);
            else
                validity = nonEmptyOr(card.expiryDate, validity);
            emit formChanged();
            draftEdited();
        },
        // Silent for the user; what the card says stays out of the log.
        [](const AppError& error) {
            qCDebug(lcModel) << "identity card recognition failed, kind" << int(error.kind);
        });
}

// The order of the checks decides which message the user sees, since only the first problem is
// returned. A field is therefore tested for being empty before its format is tested. The licence
// and the responsible person's pictures are optional and only have to finish uploading; the credit
// code is not checked here.
std::optional<FormProblem> CompanyCreateFormModel::problem() const {
    FormChecks checks;
    checks.hint(!stillUploading(m_license), QStringLiteral("正在上传营业执照，请稍后再试"))
        .hint(!stillUploading(m_corporateFront),
              QStringLiteral("正在上传负责人身份证人像面照片，请稍后再试"))
        .hint(!stillUploading(m_corporateBack),
              QStringLiteral("正在上传负责人身份证国徽面照片，请稍后再试"))
        .hint(!m_companyName.trimmed().isEmpty(), QStringLiteral("请输入机构名称"))
        .hint(!m_nickName.trimmed().isEmpty(), QStringLiteral("请输入机构简称"))
        .hint(!m_corporateName.trimmed().isEmpty(), QStringLiteral("请输入负责人姓名"))
        .hint(RegexUtil::isZh(m_corporateName), QStringLiteral("请输入负责人中文姓名"))
        .hint(!m_corporatePhone.isEmpty(), QStringLiteral("请输入负责人手机号码"))
        .hint(RegexUtil::isMobileSimple(m_corporatePhone),
              QStringLiteral("请输入负责人正确的手机号码"))
        .hint(!m_corporateIdCard.isEmpty(), QStringLiteral("请输入负责人身份证号"))
        .hint(RegexUtil::isIDCard18(m_corporateIdCard),
              QStringLiteral("请输入负责人正确的18位身份证号"))
        .hint(!m_corporateValidity.isEmpty(), QStringLiteral("请输入负责人身份证件有效期"))
        .hint(!areaIds().isEmpty(), QStringLiteral("请选择服务区域"));
    // Here the pictures are required, unlike those above. The upload check stands before the
    // presence check, so a picture still on its way is reported as uploading and not as missing.
    if (showsAdminBlock()) {
        checks
            .hint(!stillUploading(m_adminFront),
                  QStringLiteral("正在上传超管身份证人像面照片，请稍后再试"))
            .hint(m_adminFront->uploadInfo().has_value(),
                  QStringLiteral("请上传超管身份证人像面照片"))
            .hint(!stillUploading(m_adminBack),
                  QStringLiteral("正在上传超管身份证国徽面照片，请稍后再试"))
            .hint(m_adminBack->uploadInfo().has_value(),
                  QStringLiteral("请上传超管身份证国徽面照片"))
            .hint(!m_adminIdCard.isEmpty(), QStringLiteral("请输入超管身份证号"))
            .hint(RegexUtil::isIDCard18(m_adminIdCard), QStringLiteral("请输入正确的18位身份证号"))
            .hint(!m_adminValidity.isEmpty(), QStringLiteral("请输入超管证件有效期"));
    }
    return checks.first();
}

// Pictures without a file id are left out by annexOf(), so the list may be empty and has no fixed
// length.
QList<CommonAnnex> CompanyCreateFormModel::annexes() const {
    QList<CommonAnnex> out;
    const auto add = [&out](const FileSingleUploadController* c, AnnexType type) {
        if (auto a = annexOf(c, type)) out.append(*a);
    };
    add(m_license, AnnexType::businessLicense);
    add(m_corporateFront, AnnexType::corporateIdCardFront);
    add(m_corporateBack, AnnexType::corporateIdCardBack);
    // The super administrator's pictures go only while their block is on the form.
    if (showsAdminBlock()) {
        add(m_adminFront, AnnexType::adminIdCardFront);
        add(m_adminBack, AnnexType::adminIdCardBack);
    }
    return out;
}

// Collects the request from the current fields without checking them; submit() runs problem()
// first.
CompanyCreateInfo CompanyCreateFormModel::buildInfo() const {
    CompanyCreateInfo c;
    c.companyType = CompanyType::peopleMediation;
    c.socialCreditCode = m_licenseNumber;
    c.companyName = m_companyName;
    c.nickName = m_nickName;
    c.corporateName = m_corporateName;
    c.corporatePhone = m_corporatePhone;
    c.corporateIdCard = m_corporateIdCard;
    c.corporateIdCardExpireDate = m_corporateValidity;
    // These three values have no field on the form and come only from the recognised card. If
    // recognition failed or has not answered yet, they stay as the new CompanyCreateInfo has them.
    if (m_corporateCard) {
        c.corporateBirthday = m_corporateCard->birthday.value_or(QString());
        c.corporateAddress = m_corporateCard->address.value_or(QString());
        c.corporateSex = m_corporateCard->sex.value_or(QString());
    }
    c.address = m_areasText;
    // Follows the same precedence as areaIds(), so the ids that passed the check are the ones
    // sent.
    if (m_areas) {
        c.serviceAreas = m_areas->first.join(u',');
        c.serviceAreasName = m_areas->second.join(u',');
    } else if (m_initial) {
        c.serviceAreas = m_initial->serviceAreas;
        c.serviceAreasName = m_initial->serviceAreasName;
    }
    c.todoCompanyAnnexList = annexes();
    c.selectedCurrentCreator = m_creator;
    if (m_creator) {
        // The creator's name and phone come from the signed-in user, not from the form. Without a
        // session user both are sent empty.
        const auto& user = session().user();
        c.adminName = user ? user->employeeName.value_or(QString()) : QString();
        c.adminPhone = user ? user->mobile.value_or(QString()) : QString();
        // The identity block is sent only while it is shown.
        if (showsAdminBlock()) {
            c.adminIdCard = m_adminIdCard;
            c.adminIdCardExpireDate = m_adminValidity;
        }
    } else {
        // The responsible person is super administrator as well, so their data is copied. This
        // must come after the responsible person's fields are filled in above, or empty values
        // would be copied.
        c.adminName = c.corporateName;
        c.adminIdCard = c.corporateIdCard;
        c.adminIdCardExpireDate = c.corporateIdCardExpireDate;
        c.adminPhone = c.corporatePhone;
        c.adminSex = c.corporateSex;
        c.adminAddress = c.corporateAddress;
        c.adminBirthday = c.corporateBirthday;
    }
    // Only an application handed to start() can mark the request as a resubmission; a new one
    // always gives false.
    c.reSubmit = m_initial && m_initial->reSubmit;
    return c;
}

// True means the request was passed on, not that it succeeded; success arrives later through the
// model's created signal. The running check comes first, so a second press during sending brings
// up no form messages.
bool CompanyCreateFormModel::submit() {
    if (!m_createModel || m_createModel->actionRunning()) return false;
    if (!passes(problem())) return false;
    return m_createModel->createCompany(buildInfo());
}

// ---------------------------------------------------------------------------------------------

CompanyReviewDetailModel::CompanyReviewDetailModel(AddressService* service, QObject* parent)
    : BaseModel(parent) {
    provide(service);
}

// Empty until a detail is loaded. The other methods build on this, so a status that has a value
// also guarantees that m_detail is set.
std::optional<CompanyReviewStatus> CompanyReviewDetailModel::status() const {
    return m_detail ? m_detail->reviewStatus() : std::nullopt;
}

QString CompanyReviewDetailModel::title() const {
    const auto s = status();
    return s ? CompanyReviewStatusNs::label(s) : QString();
}

// Under review there is no date to show yet. Passed and rejected show the review time, and any
// other status is treated as cancelled and shows the cancel time.
QString CompanyReviewDetailModel::detailLine() const {
    const auto s = status();
    if (!s || *s == CompanyReviewStatus::underReview) return {};
    if (*s == CompanyReviewStatus::passed || *s == CompanyReviewStatus::rejected)
        return QStringLiteral("审核时间：") + m_detail->reviewTime.value_or(QString());
    return QStringLiteral("取消时间：") + m_detail->cancelTime.value_or(QString());
}

QString CompanyReviewDetailModel::createTime() const {
    return m_detail ? m_detail->createTime.value_or(QString()) : QString();
}

QString CompanyReviewDetailModel::picture() const {
    return ReviewCards::picture(status());
}

// An empty text means there is no action to offer, which is the case for any status other than
// under review or rejected.
QString CompanyReviewDetailModel::buttonText() const {
    if (isUnderReview()) return QStringLiteral("取消申请");
    if (isRejected()) return QStringLiteral("重新提交");
    return {};
}

QString CompanyReviewDetailModel::reason() const {
    return m_detail ? m_detail->refuseReason.value_or(QString()) : QString();
}

QVariantList CompanyReviewDetailModel::mainRows() const {
    if (!m_detail) return {};
    return CreationTexts::mainRows(CompanyCreateInfo::fromCompanyReviewInfo(*m_detail),
                                   CreationTexts::Wording::result);
}

QVariantList CompanyReviewDetailModel::adminRows() const {
    if (!m_detail) return {};
    return CreationTexts::adminRows(CompanyCreateInfo::fromCompanyReviewInfo(*m_detail),
                                    CreationTexts::Wording::result);
}

QString CompanyReviewDetailModel::areasName() const {
    return m_detail ? m_detail->serviceAreasName.value_or(QString()) : QString();
}

// The detail is replaced only on success and before detailChanged goes out; on failure the model
// enters the error state and a detail loaded earlier stays in place.
void CompanyReviewDetailModel::getReviewInfo(const QString& createId) {
    setBusy();
    m_load.start<CompanyReviewInfoDetail>(
        service<AddressService>().getCompanyReviewDetail(createId),
        [this](const CompanyReviewInfoDetail& detail) {
            m_detail = detail;
            emit detailChanged();
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
}

// A false return from the running check means nothing was started, and no cancelFinished follows
// from this call. Once the request runs, its outcome is reported as cancelFinished(true) or
// cancelFinished(false), the latter after the error toast. The loaded detail is not updated here,
// so status() stays the same until getReviewInfo() is called again.
bool CompanyReviewDetailModel::cancelCreateCompany(const QString& createId) {
    if (actionRunning()) return false;
    return runAction<Done>(
        showProgressDialog(service<AddressService>().cancelCreateCompany(createId)),
        [this](const Done&) { emit cancelFinished(true); },
        [this](const AppError& error) {
            showErrorToast(&error);
            emit cancelFinished(false);
        });
}

// Wraps the loaded application in the type that the form's start() looks for. Before a detail is
// loaded the result is an invalid QVariant, with which start() opens an empty form.
QVariant CompanyReviewDetailModel::resubmitInfo() const {
    if (!m_detail) return {};
    return QVariant::fromValue(CompanyCreateInfo::fromCompanyReviewInfo(*m_detail));
}
