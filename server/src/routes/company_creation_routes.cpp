/*
 * Serves the applicant's requests to create an organisation, kept as rows of
 * company_creation_requests with their files in company_creation_annexes. save checks the whole
 * body before it opens a write transaction, and detail turns a stored row into the JSON that save,
 * findById and pendingOfCaller answer. The status column ties the handlers together: a row starts
 * at '0', save refuses a second '0' row for the same user, and updateStatus moves '0' to '3'.
 * ownRequest guards the handlers that take a request id. recogniseLicence stands apart: it writes
 * nothing and derives its answer from an uploaded file's hash. Bad input leaves a handler as a
 * thrown Refusal or through refuseParam.
 */
#include "core/clock.h"
#include "core/company_creations.h"
#include "core/database.h"
#include "core/id_cards.h"
#include "core/records.h"
#include "files/file_store.h"
#include "routes/route_families.h"

#include <QCryptographicHash>
#include <QDate>
#include <QRegularExpression>

#include <array>

// Requests to create an organisation, from the creator's side: submitting, reading and
// withdrawing them. The platform's decision is test control's (company_creations.h).
namespace {

namespace cc = companyCreations;

const QString kBase = QStringLiteral("/api/user-service/todoCompany");
const QString kLicence = QStringLiteral("/api/user-service/companyI/getBusinessLicenseInfoById");

const QString kNoRequest = QStringLiteral("申请记录不存在");
const QString kBadCode = QStringLiteral("统一社会信用代码应为18位数字或大写字母");
// The one businessType that save accepts, and its default when none is sent.
const QString kMediation = QStringLiteral("4.2");

// These limits are inclusive: a company name of 50 characters passes and one of 51 is refused.
constexpr qsizetype kMaxCompanyNameChars = 50;
constexpr qsizetype kMaxNickNameChars = 20;
constexpr qsizetype kMaxPersonNameChars = 10;
constexpr qsizetype kMaxShortTextChars = 50;
constexpr qsizetype kMaxAddressChars = 100;
constexpr qsizetype kMaxAreaNameChars = 200;
constexpr int kMaxServiceAreas = 50;
constexpr int kMaxAnnexes = 20;

// The annex types of a creation request: the business licence and both sides of the two
// identity cards.
const QStringList kAnnexTypes = {QStringLiteral("1111"), QStringLiteral("1211"),
                                 QStringLiteral("1221"), QStringLiteral("1212"),
                                 QStringLiteral("1222")};

// Checks the form only: exactly 18 digits or capital letters. Lower case does not match and is not
// converted, so callers must pass the code as it will be stored.
bool isCreditCode(const QString& code) {
    static const QRegularExpression form(QStringLiteral("^[0-9A-Z]{18}$"));
    return form.match(code).hasMatch();
}

// Trimmed; empty when absent. Length and hidden characters are refused under `title`.
QString field(const Json& b, const char* key, const QString& title, qsizetype maxChars) {
    const QString v = body::optText(b, key).trimmed();
    // Titles are fixed literals. One that held a marker such as %2 would be filled by the second
    // arg() instead of the limit.
    if (charCount(v) > maxChars)
        throw Refusal{QStringLiteral("%1不能超过%2个字符").arg(title).arg(maxChars)};
    if (hasHiddenCharacters(v)) throw Refusal{title + QStringLiteral("包含不允许的字符")};
    return v;
}

// The emptiness test runs on the trimmed value from field, so text of blanks alone counts as
// missing. `missing` is the whole message, not a title to build one from.
QString requiredField(const Json& b, const char* key, const QString& title, qsizetype maxChars,
                      const QString& missing) {
    const QString v = field(b, key, title, maxChars);
    if (v.isEmpty()) throw Refusal{missing};
    return v;
}

// Accepts 11 digits starting with 1, after trimming. An empty value gets its own message, so the
// user is asked to enter a number rather than told the format is wrong.
QString mobileField(const Json& b, const char* key, const QString& title) {
    static const QRegularExpression form(QStringLiteral("^1\\d{10}$"));
    const QString v = body::optText(b, key).trimmed();
    if (v.isEmpty()) throw Refusal{QStringLiteral("请输入") + title};
    if (!form.match(v).hasMatch()) throw Refusal{title + QStringLiteral("格式不正确")};
    return v;
}

// Expects text already trimmed by the caller. The upper-casing gives each number one stored form:
// a card sent with a final x is kept with X.
QString idCardOf(const QString& sent, const QString& title) {
    if (sent.isEmpty()) throw Refusal{QStringLiteral("请输入") + title};
    if (!idCards::isValid(sent)) throw Refusal{title + QStringLiteral("不正确")};
    return sent.toUpper();
}

// Area ids joined with ","; each one of the area tree. Answers the ids and their names.
std::pair<QStringList, QStringList> serviceAreas(Database& db, const QString& text) {
    if (text.isEmpty()) throw Refusal{QStringLiteral("请选择服务区域")};
    const QStringList ids = text.split(QLatin1Char(','));
    // The limit counts the entries as sent, before duplicates are dropped, and so also bounds the
    // number of lookups below.
    if (ids.size() > kMaxServiceAreas)
        throw Refusal{QStringLiteral("服务区域最多%1个").arg(kMaxServiceAreas)};
    QStringList out, names;
    for (const QString& raw : ids) {
        const QString id = raw.trimmed();
        const auto area = db.one(QStringLiteral("SELECT name FROM areas WHERE id = ?"), {id});
        if (!area) throw Refusal{QStringLiteral("服务区域不存在")};
        // Duplicates are dropped quietly and the first position is kept: "3,5,3" gives the ids 3
        // and 5. Ids and names are appended together, so the two lists stay parallel.
        if (out.contains(id)) continue;
        out << id;
        names << area->value(QStringLiteral("name")).toString();
    }
    return {out, names};
}

struct Annex {
    // The files table's own row id, which company_creation_annexes.file_id joins on. It is not the
    // fileId text the client sends.
    qint64 fileRowId = 0;
    QString type;
};

// The files of the request: uploads of the caller, each once, each of a known type. The
// client writes the type as `typeCode`; `annexType` is read too.
QList<Annex> annexesOf(Call& call, const Json& b) {
    const auto it = b.find("todoCompanyAnnexList");
    // Annexes are optional: an absent or null list gives an empty result, while a value of another
    // kind is refused.
    if (it == b.end() || it->is_null()) return {};
    if (!it->is_array()) refuseParam(QStringLiteral("todoCompanyAnnexList必须为数组"));
    if (qsizetype(it->size()) > kMaxAnnexes)
        throw Refusal{QStringLiteral("附件最多%1个").arg(kMaxAnnexes)};
    QList<Annex> out;
    for (const Json& a : *it) {
        if (!a.is_object()) refuseParam(QStringLiteral("附件必须为对象"));
        const QString fileId = body::optText(a, "fileId").trimmed();
        if (fileId.isEmpty()) refuseParam(QStringLiteral("附件缺少fileId"));
        const auto file = call.ctx.files->find(fileId);
        // A missing file and another user's file get the same message, so the answer does not tell
        // whether a foreign id exists.
        if (!file || file->value(QStringLiteral("owner_id")).toLongLong() != call.me().id)
            throw Refusal{QStringLiteral("附件不存在或不是本人上传的文件")};
        QString type = body::optText(a, "typeCode").trimmed();
        // typeCode wins when both are sent; annexType is read only when typeCode is absent or
        // blank.
        if (type.isEmpty()) type = body::optText(a, "annexType").trimmed();
        if (!kAnnexTypes.contains(type)) throw Refusal{QStringLiteral("附件类型不正确")};
        const qint64 rowId = file->value(QStringLiteral("id")).toLongLong();
        // Compares row ids, so one upload cannot be attached twice even under two different types.
        // Two different files may share a type.
        for (const Annex& seen : out)
            if (seen.fileRowId == rowId) throw Refusal{QStringLiteral("请勿重复添加同一附件")};
        out << Annex{rowId, type};
    }
    return out;
}

// Builds the full answer from a stored request row, so `r` must hold every column, as SELECT *
// gives it. The creator's name and mobile are read from the account now, not from the request, so
// they follow later changes to the account.
Json detail(Call& call, const Row& r) {
    auto& db = *call.ctx.db;
    const auto v = [&](const char* column) { return r.value(QString::fromLatin1(column)); };
    const auto creator = records::userById(db, v("user_id").toLongLong());
    const QVariant creatorName = creator->value(QStringLiteral("employee_name"));
    const QVariant creatorMobile = creator->value(QStringLiteral("mobile"));
    // The last time that is set wins: creation, then review, then withdrawal. A request created at
    // 100 and withdrawn at 250 with no review answers 250.
    QVariant modified = v("create_time");
    for (const char* column : {"review_time", "cancel_time"})
        if (!v(column).isNull()) modified = v(column);

    Json annexes = Json::array();
    // The order by sort gives back the files in the order they were submitted. f.* supplies the
    // file columns that info() reads, and annex_type comes along in the same row.
    for (const Row& a :
         db.all(QStringLiteral("SELECT a.annex_type, f.* FROM company_creation_annexes a "
                               "JOIN files f ON f.id = a.file_id WHERE a.request_id = ? "
                               "ORDER BY a.sort"),
                {v("id")})) {
        const Json info = call.ctx.files->info(a, call.ctx.origin);
        Json j;
        j["caseId"] = nullptr;
        j["createTime"] = info["createTime"];
        j["fileId"] = info["fileId"];
        j["fileName"] = info["fileName"];
        j["fileSize"] = info["fileSize"];
        j["fileSuffix"] = info["fileSuffix"];
        j["fileUrl"] = info["fileUrl"];
        j["id"] = info["id"];
        // The type goes out under both names, matching the two names annexesOf reads.
        j["annexType"] = text(a.value(QStringLiteral("annex_type")));
        j["typeCode"] = text(a.value(QStringLiteral("annex_type")));
        j["modifyTime"] = info["createTime"];
        j["modifyUserId"] = text(v("user_id"));
        j["modifyUserName"] = textOrNull(creatorName);
        annexes.push_back(std::move(j));
    }
    Json areas = Json::array();
    // An id that is no longer in the area tree is left out of areaEntityList, while areaIds and
    // serviceAreas below still carry it as stored.
    for (const QString& id : v("service_areas").toString().split(u',', Qt::SkipEmptyParts))
        if (const auto area = db.one(
                QStringLiteral("SELECT id, parent_id, name, path_names FROM areas WHERE id = ?"),
                {id})) {
            Json a;
            a["id"] = text(area->value(QStringLiteral("id")));
            a["parentId"] = textOrNull(area->value(QStringLiteral("parent_id")));
            a["text"] = text(area->value(QStringLiteral("name")));
            a["pathNames"] = text(area->value(QStringLiteral("path_names")));
            areas.push_back(std::move(a));
        }

    Json j;
    j["id"] = text(v("id"));
    j["socialCreditCode"] = textOrNull(v("social_credit_code"));
    j["companyName"] = textOrNull(v("company_name"));
    j["nickName"] = textOrNull(v("nick_name"));
    j["address"] = textOrNull(v("address"));
    // contact and telephone repeat the person in charge; the same values go out again as
    // corporateName and corporatePhone.
    j["contact"] = textOrNull(v("corporate_name"));
    j["telephone"] = textOrNull(v("corporate_phone"));
    j["applyPerson"] = textOrNull(creatorName);
    j["applyTime"] = records::dateTimeOrNull(v("create_time"));
    j["reviewTime"] = records::dateTimeOrNull(v("review_time"));
    j["cancelTime"] = records::dateTimeOrNull(v("cancel_time"));
    j["status"] = text(v("status"));
    // areaServiceCode, areaIds and serviceAreas all carry the same comma-joined id text.
    j["areaServiceCode"] = textOrNull(v("service_areas"));
    j["businessType"] = textOrNull(v("business_type"));
    j["personLimit"] = v("person_limit").toLongLong();
    j["isHideMobile"] = "0";
    j["areaIds"] = textOrNull(v("service_areas"));
    j["serviceAreas"] = textOrNull(v("service_areas"));
    j["serviceAreasName"] = textOrNull(v("service_areas_name"));
    j["companyDescription"] = nullptr;
    j["refuseReason"] = textOrNull(v("refuse_reason"));
    j["chargeDuty"] = nullptr;
    j["companyNature"] = nullptr;
    j["createUserId"] = text(v("user_id"));
    j["createUserName"] = textOrNull(creatorName);
    j["createTime"] = records::dateTimeOrNull(v("create_time"));
    j["modifyTime"] = records::dateTimeOrNull(modified);
    j["adminType"] = textOrNull(v("admin_type"));
    j["corporateName"] = textOrNull(v("corporate_name"));
    j["corporatePhone"] = textOrNull(v("corporate_phone"));
    j["corporateIdCard"] = textOrNull(v("corporate_id_card"));
    j["corporateIdCardExpireDate"] = textOrNull(v("corporate_id_card_expire_date"));
    j["adminName"] = textOrNull(v("admin_name"));
    j["adminPhone"] = textOrNull(v("admin_phone"));
    j["adminIdCard"] = textOrNull(v("admin_id_card"));
    j["adminIdCardExpireDate"] = textOrNull(v("admin_id_card_expire_date"));
    j["recordFlag"] = nullptr;
    j["applyPersonMobile"] = textOrNull(creatorMobile);
    j["applyPersonName"] = textOrNull(creatorName);
    j["reSubmit"] = v("re_submit").toInt() == 1;
    j["todoEdit"] = nullptr;
    j["todoCompanyAnnexList"] = std::move(annexes);
    j["areaEntityList"] = std::move(areas);
    return j;
}

// The whole submission, checked field by field in the order the form shows them. For a
// creator who is to be the super administrator, their name and phone are the account's own
// whatever was sent, and a real-name authenticated creator's identity card is the one on file.
Reply save(Call& call) {
    const Json& b = call.jsonBody();
    auto& db = *call.ctx.db;
    const qint64 me = call.me().id;
    const auto user = records::userById(db, me);
    if (!user) throw Refusal{QStringLiteral("用户不存在")};

    const QString code = body::optText(b, "socialCreditCode").trimmed();
    // The code may be left out. Only a code that is present must have the right form, and it is
    // tested for being taken inside the transaction.
    if (!code.isEmpty() && !isCreditCode(code)) throw Refusal{kBadCode};
    const QString companyName =
        requiredField(b, "companyName", QStringLiteral("机构名称"), kMaxCompanyNameChars,
                      QStringLiteral("请输入机构名称"));
    const QString nickName = requiredField(b, "nickName", QStringLiteral("机构简称"),
                                           kMaxNickNameChars, QStringLiteral("请输入机构简称"));

    const QString chargeName =
        requiredField(b, "corporateName", QStringLiteral("负责人姓名"), kMaxPersonNameChars,
                      QStringLiteral("请输入负责人姓名"));
    // One Han character anywhere is enough, so a name mixing Han and Latin letters passes.
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    if (!han.match(chargeName).hasMatch()) throw Refusal{QStringLiteral("负责人姓名应包含汉字")};
    const QString chargePhone = mobileField(b, "corporatePhone", QStringLiteral("负责人手机号"));
    const QString chargeCard =
        idCardOf(body::optText(b, "corporateIdCard").trimmed(), QStringLiteral("负责人身份证号"));
    const QString chargeExpiry =
        requiredField(b, "corporateIdCardExpireDate", QStringLiteral("负责人证件有效期"),
                      kMaxShortTextChars, QStringLiteral("请选择负责人证件有效期"));
    // Sex, address and birthday are optional: they may be empty here and are then stored as NULL.
    const QString chargeSex = field(b, "corporateSex", QStringLiteral("负责人性别"), 2);
    const QString chargeAddress =
        field(b, "corporateAddress", QStringLiteral("负责人住址"), kMaxAddressChars);
    const QString chargeBirthday =
        field(b, "corporateBirthday", QStringLiteral("负责人出生日期"), kMaxShortTextChars);

    const QString adminType = body::optText(b, "adminType").trimmed();
    // Exactly one of the two branches below fills these; any other adminType ends in the refusal,
    // so the insert never sees them unset.
    QString adminName, adminPhone, adminCard, adminExpiry, adminSex, adminAddress, adminBirthday;
    if (adminType == cc::kAdminIsCreator) {
        adminName = user->value(QStringLiteral("employee_name")).toString();
        adminPhone = user->value(QStringLiteral("mobile")).toString();
        const bool realName = user->value(QStringLiteral("is_real_name")).toString() == u"1";
        QString card = body::optText(b, "adminIdCard").trimmed();
        // The sent expiry goes through the length and character checks even if the one on file
        // then replaces it.
        QString expiry = field(b, "adminIdCardExpireDate", QStringLiteral("超级管理员证件有效期"),
                               kMaxShortTextChars);
        // Needs both the real-name mark and a card on file. The card then always comes from the
        // account, but the expiry only if the account has one: with a card on file and no expiry
        // there, the sent expiry is kept.
        if (realName && !user->value(QStringLiteral("id_card")).toString().isEmpty()) {
            card = user->value(QStringLiteral("id_card")).toString();
            const QString onFile = user->value(QStringLiteral("id_card_expire_date")).toString();
            if (!onFile.isEmpty()) expiry = onFile;
        }
        // Checked after the choice above, so a card taken from the account passes through the same
        // validity test and upper-casing as a sent one.
        adminCard = idCardOf(card, QStringLiteral("超级管理员身份证号"));
        if (expiry.isEmpty()) throw Refusal{QStringLiteral("请选择超级管理员证件有效期")};
        adminExpiry = expiry;
        adminSex = field(b, "adminSex", QStringLiteral("超级管理员性别"), 2);
        adminAddress = field(b, "adminAddress", QStringLiteral("超级管理员住址"), kMaxAddressChars);
        adminBirthday =
            field(b, "adminBirthday", QStringLiteral("超级管理员出生日期"), kMaxShortTextChars);
    } else if (adminType == cc::kAdminIsCharge) {
        // The person in charge is also the administrator, so admin fields in the body are not
        // read; the values copied here have already been checked.
        adminName = chargeName;
        adminPhone = chargePhone;
        adminCard = chargeCard;
        adminExpiry = chargeExpiry;
        adminSex = chargeSex;
        adminAddress = chargeAddress;
        adminBirthday = chargeBirthday;
    } else {
        throw Refusal{QStringLiteral("请选择超级管理员")};
    }

    QString businessType = body::optText(b, "businessType").trimmed();
    if (businessType.isEmpty()) businessType = kMediation;
    if (businessType != kMediation) throw Refusal{QStringLiteral("机构类型不正确")};
    const QString address = field(b, "address", QStringLiteral("机构地址"), kMaxAddressChars);
    // Plain variables, not a structured binding: the write below captures them.
    const auto areas = serviceAreas(db, body::optText(b, "serviceAreas").trimmed());
    const QStringList areaIds = areas.first;
    QString areasName =
        field(b, "serviceAreasName", QStringLiteral("服务区域名称"), kMaxAreaNameChars);
    // Names sent by the client are kept; without them the tree's names are joined in the order of
    // the ids.
    if (areasName.isEmpty()) areasName = areas.second.join(QLatin1Char(','));

    bool reSubmit = false;
    if (const auto it = b.find("reSubmit"); it != b.end() && !it->is_null()) {
        // Only a JSON boolean is taken: the text "true" or the number 1 is refused, and absent or
        // null means false.
        if (!it->is_boolean()) refuseParam(QStringLiteral("reSubmit必须为true或false"));
        reSubmit = it->get<bool>();
    }
    const int personLimit = body::optInt(b, "personLimit", -1);
    const QList<Annex> annexes = annexesOf(call, b);

    // Optional texts left empty are stored as NULL rather than as an empty string.
    const auto orNull = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
    // The pending check, the code check and the inserts belong in one write transaction. Run
    // apart, two submissions sent together could both find nothing pending and both be stored.
    const qint64 id = db.writeTransaction([&] {
        if (db.one(QStringLiteral("SELECT 1 FROM company_creation_requests WHERE user_id = ? "
                                  "AND status = '0'"),
                   {me}))
            throw Refusal{QStringLiteral("您已有待审核的创建申请，请等待审核")};
        if (!code.isEmpty() && cc::codeTaken(db, code, me))
            throw Refusal{QStringLiteral("该统一社会信用代码已被使用")};
        // The 26 values are bound by position. status is the literal '0' in the SQL and has no
        // bind, so from the second value on the list runs one place behind the column list. A new
        // column needs its name, its placeholder and its value at matching places.
        const qint64 requestId = db.insert(
            QStringLiteral(
                "INSERT INTO company_creation_requests (user_id, status, social_credit_code, "
                "company_name, nick_name, corporate_name, corporate_phone, corporate_id_card, "
                "corporate_id_card_expire_date, corporate_sex, corporate_address, "
                "corporate_birthday, admin_type, admin_name, admin_phone, admin_id_card, "
                "admin_id_card_expire_date, admin_sex, admin_address, admin_birthday, "
                "business_type, address, service_areas, service_areas_name, re_submit, "
                "person_limit, create_time) VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {me,
             orNull(code),
             companyName,
             nickName,
             chargeName,
             chargePhone,
             chargeCard,
             chargeExpiry,
             orNull(chargeSex),
             orNull(chargeAddress),
             orNull(chargeBirthday),
             adminType,
             adminName,
             adminPhone,
             adminCard,
             adminExpiry,
             orNull(adminSex),
             orNull(adminAddress),
             orNull(adminBirthday),
             businessType,
             orNull(address),
             areaIds.join(QLatin1Char(',')),
             areasName,
             reSubmit ? 1 : 0,
             personLimit,
             call.ctx.clock->nowMs()});
        // Numbers the files from 0 in the order sent, which detail uses to list them.
        int sort = 0;
        for (const Annex& a : annexes)
            db.exec(QStringLiteral("INSERT INTO company_creation_annexes (request_id, file_id, "
                                   "annex_type, sort) VALUES (?, ?, ?, ?)"),
                    {requestId, a.fileRowId, a.type, sort++});
        return requestId;
    });
    // Reads the row back after the transaction, so the answer shows what was stored and has the
    // same shape as findById.
    return Reply::ok(detail(call, *cc::byId(db, id)));
}

// Another user's request answers like an unknown id, so ids cannot be probed.
Row ownRequest(Call& call, const QString& idText) {
    const qint64 id = requireId(idText, "id");
    const auto r = cc::byId(*call.ctx.db, id);
    if (!r || r->value(QStringLiteral("user_id")).toLongLong() != call.me().id)
        throw Refusal{kNoRequest};
    return *r;
}

Reply findById(Call& call) {
    return Reply::ok(detail(call, ownRequest(call, call.args.at(0))));
}

// Searches by the caller's account id, although the route's name speaks of a phone. save lets a
// user have only one pending request, so one row is enough; with none pending the answer is a
// successful null.
Reply pendingOfCaller(Call& call) {
    const auto r = call.ctx.db->one(
        QStringLiteral("SELECT * FROM company_creation_requests WHERE user_id = ? AND "
                       "status = '0'"),
        {call.me().id});
    if (!r) return Reply::ok(nullptr);
    return Reply::ok(detail(call, *r));
}

// Answers true when the code is taken, using the same codeTaken call as save. The result holds
// only for the moment: save asks again inside its transaction. The code is not trimmed here, so
// blanks around it fail the form check.
Reply checkDuplicate(Call& call) {
    const QString code = call.args.at(0);
    if (!isCreditCode(code)) throw Refusal{kBadCode};
    return Reply::ok(cc::codeTaken(*call.ctx.db, code, call.me().id));
}

// The status sent is a wish: the creator may only withdraw ("3"), and only while pending.
Reply updateStatus(Call& call) {
    const QString wanted = call.query(QStringLiteral("status")).trimmed();
    // Ownership is settled before the status value is judged, so someone else's request answers as
    // not found whatever status was sent.
    const Row r = ownRequest(call, call.query(QStringLiteral("id")));
    if (wanted.isEmpty()) refuseParam(QStringLiteral("缺少status"));
    if (wanted == cc::kPassed || wanted == cc::kRefused)
        throw Refusal{QStringLiteral("创建申请只能由平台审核")};
    if (wanted != cc::kWithdrawn) refuseParam(QStringLiteral("申请状态取值无效"));
    // The status = '0' condition makes the test and the change one statement. If a review lands
    // after ownRequest read the row, nothing matches and the decision is not overwritten.
    const auto changed = call.ctx.db->exec(
        QStringLiteral("UPDATE company_creation_requests SET status = '3', cancel_time = ? "
                       "WHERE id = ? AND status = '0'"),
        {call.ctx.clock->nowMs(), r.value(QStringLiteral("id"))});
    // No row changed means the request was no longer pending. The status is read afresh, because
    // `r` may be older than the change, and it selects between "already withdrawn" and "already
    // reviewed".
    if (changed.numRowsAffected() != 1) {
        const QString now = cc::byId(*call.ctx.db, r.value(QStringLiteral("id")).toLongLong())
                                ->value(QStringLiteral("status"))
                                .toString();
        throw Refusal{now == cc::kWithdrawn ? QStringLiteral("该申请已撤回")
                                            : QStringLiteral("该申请已审核，无法撤回")};
    }
    return Reply::ok();
}

// The caller's creation requests, newest first.
Reply mine(Call& call) {
    // The id settles the order of requests created in the same millisecond, so the list does not
    // shuffle between calls.
    const auto rows =
        call.ctx.db->all(QStringLiteral("SELECT id, company_name, nick_name, status, create_time "
                                        "FROM company_creation_requests WHERE user_id = ? "
                                        "ORDER BY create_time DESC, id DESC"),
                         {call.me().id});
    Json list = Json::array();
    for (const Row& row : rows) {
        Json item;
        item["createId"] = text(row.value(QStringLiteral("id")));
        item["companyName"] = text(row.value(QStringLiteral("company_name")));
        item["nickName"] = textOrNull(row.value(QStringLiteral("nick_name")));
        item["status"] = text(row.value(QStringLiteral("status")));
        item["createTime"] = records::dateTimeOrNull(row.value(QStringLiteral("create_time")));
        list.push_back(std::move(item));
    }
    return Reply::ok(list);
}

// Business-licence recognition without reading the picture: made-up readings derived from the
// file's hash, the same for the same file, with a code whose check character holds.
const std::array kPlaces = {u"岚川市江北区", u"岚川市城南区", u"岚川市临溪区",
                            u"望海市东港区", u"平川市清河县", u"椰城市海港区"};
const std::array kKinds = {u"邻里", u"物业", u"婚姻家庭", u"劳动争议", u"医患", u"交通事故"};
const std::array kSurnames = {u"王", u"李", u"张", u"刘", u"陈", u"杨", u"黄", u"赵",
                              u"吴", u"周", u"徐", u"孙", u"马", u"朱", u"胡", u"林"};
const std::array kGiven = {u"伟",   u"芳",   u"敏",   u"静",   u"磊",   u"洋",   u"建华",
                           u"志强", u"海燕", u"晓东", u"春梅", u"立新", u"国栋", u"文杰"};
const std::array kStreets = {u"滨江路", u"解放路", u"人民路", u"建设路", u"文化路", u"学院路"};

// GB 32100: 17 characters and a check character, from an alphabet without I, O, S, V, Z.
const QString kCodeAlphabet = QStringLiteral("0123456789ABCDEFGHJKLMNPQRTUWXY");

// Needs 17 characters, all from the alphabet, since indexOf gives -1 for others. Each character's
// position is multiplied by its weight; the check value brings the sum to a multiple of 31.
// "51330100MJ0000000" sums to 1084, remainder 30, so the check character is at position 1, '1'.
// The outer modulo turns 31 into 0 when the remainder is 0.
QChar creditCodeCheck(const QString& first17) {
    static const int weights[] = {1, 3, 9, 27, 19, 26, 16, 17, 20, 29, 25, 13, 8, 24, 10, 30, 28};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += int(kCodeAlphabet.indexOf(first17.at(i))) * weights[i];
    return kCodeAlphabet.at((31 - sum % 31) % 31);
}

Reply recogniseLicence(Call& call) {
    const auto file = call.ctx.files->find(call.args.at(0));
    if (!file || file->value(QStringLiteral("owner_id")).toLongLong() != call.me().id)
        throw Refusal{QStringLiteral("文件不存在")};
    const QString failed = QStringLiteral("营业执照识别失败");
    // The switch forces the failure answer for any file of the caller, before its content type is
    // looked at. Both failures share one message.
    if (call.ctx.switches.recognitionFails) throw Refusal{failed};
    if (!file->value(QStringLiteral("content_type")).toString().startsWith(u"image/"))
        throw Refusal{failed};
    const QByteArray hash =
        QByteArray::fromHex(file->value(QStringLiteral("sha256")).toString().toLatin1());
    // The cast keeps the value in 0 to 255. A plain char may be signed, and a byte such as 0xF0
    // would then be -16 and give a wrong index. Bytes 0 to 14 are used below, so the stored hash
    // must decode to at least 15 bytes.
    const auto byte = [&](int i) { return quint8(hash.at(i)); };
    // Used in both the name and the address, so the two agree on the place.
    const QString place = QString::fromUtf16(kPlaces[byte(0) % kPlaces.size()]);
    // The fixed ten characters plus seven from the hash make the 17 that creditCodeCheck needs.
    // All come from its alphabet, so the finished code also passes isCreditCode.
    QString first17 = QStringLiteral("51330100MJ");
    for (int i = 0; i < 7; ++i) first17 += kCodeAlphabet.at(byte(1 + i) % kCodeAlphabet.size());
    // Two bytes form a number from 0 to 65535, reduced to a day offset below 6570. Bytes 1 and 2
    // give 258, which is 2005-09-16; the latest possible date is 2022-12-27.
    const QDate founded = QDate(2005, 1, 1).addDays((byte(8) << 8 | byte(9)) % (18 * 365));
    Json j;
    j["registCode"] = utf8(first17 + creditCodeCheck(first17));
    j["sellerFullName"] = utf8(place + QString::fromUtf16(kKinds[byte(10) % kKinds.size()]) +
                               QStringLiteral("纠纷人民调解委员会"));
    j["legalPerson"] = utf8(QString::fromUtf16(kSurnames[byte(11) % kSurnames.size()]) +
                            QString::fromUtf16(kGiven[byte(12) % kGiven.size()]));
    // One byte gives house numbers from 1 to 256: a byte of 7 becomes 8号.
    j["address"] = utf8(place + QString::fromUtf16(kStreets[byte(13) % kStreets.size()]) +
                        QStringLiteral("%1号").arg(byte(14) % 300 + 1));
    j["establishmentDate"] = utf8(founded.toString(QStringLiteral("yyyy-MM-dd")));
    return Reply::ok(j);
}

}  // namespace

// The only entry point from outside. All handlers are registered as user routes because they rely
// on call.me(). The part in braces reaches the handler as call.args.at(0), while updateStatus
// takes id and status from the query although it is a POST.
void registerCompanyCreationRoutes(Router& r) {
    r.user(Method::Post, kBase + QStringLiteral("/saveInfo"), save);
    r.user(Method::Get, kBase + QStringLiteral("/getTodoCompanyByPhone"), pendingOfCaller);
    r.user(Method::Get, kBase + QStringLiteral("/checkDuplicate/{code}"), checkDuplicate);
    r.user(Method::Get, kBase + QStringLiteral("/findById/{id}"), findById);
    r.user(Method::Post, kBase + QStringLiteral("/updateStatus"), updateStatus);
    r.user(Method::Post, kBase + QStringLiteral("/searchSelfAllCreateCompanyList"), mine);
    r.user(Method::Get, kLicence + QStringLiteral("/{fileId}"), recogniseLicence);
}
