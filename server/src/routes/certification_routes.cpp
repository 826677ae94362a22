#include "core/certifications.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/id_cards.h"
#include "core/records.h"
#include "files/file_store.h"
#include "routes/route_families.h"

namespace {

const QString kBase = QStringLiteral("/api/user-service/certification");
const QString kNoRecord = QStringLiteral("认证记录不存在");

constexpr qsizetype kMaxTextChars = 50;
constexpr qsizetype kMaxFileNameChars = 100;

// The identity categories the client offers, in its order.
const QStringList kTypes = {QStringLiteral("律师"),   QStringLiteral("法律服务工作者"),
                            QStringLiteral("公证员"), QStringLiteral("人民调解员"),
                            QStringLiteral("调解员"), QStringLiteral("其他")};

Reply answer(Call& call, const std::optional<Row>& cert) {
    if (!cert) return Reply::ok(nullptr);
    auto& db = *call.ctx.db;
    return Reply::ok(
        records::certification(*cert, records::userInfo(db, *records::userById(db, call.me().id))));
}

// No record yet answers null, which the client reads as "not certified". The electronic
// certificate is read from the same record.
Reply mine(Call& call) {
    return answer(call, certifications::ofUser(*call.ctx.db, call.me().id));
}

// The caller's record named by a client-sent id; any other id names nothing the caller has.
Row ownRecord(Call& call, const QString& idText) {
    const auto id = strictId(idText.trimmed());
    const auto cert = id ? certifications::byId(*call.ctx.db, *id) : std::nullopt;
    if (!cert || cert->value(QStringLiteral("user_id")).toLongLong() != call.me().id)
        throw Refusal{kNoRecord};
    return *cert;
}

QString boundedText(const Json& b, const char* key, const QString& title) {
    const QString v = body::optText(b, key).trimmed();
    if (charCount(v) > kMaxTextChars)
        throw Refusal{QStringLiteral("%1不能超过%2个字符").arg(title).arg(kMaxTextChars)};
    if (hasHiddenCharacters(v)) throw Refusal{title + QStringLiteral("包含不允许的字符")};
    return v;
}

// A picture of the submission: an upload of the caller. Its name is the one sent, or the
// upload's own.
std::pair<QString, QString> picture(Call& call, const Json& b, const char* idKey,
                                    const char* nameKey, const QString& title) {
    const QString id = body::optText(b, idKey).trimmed();
    if (id.isEmpty()) throw Refusal{QStringLiteral("请上传") + title};
    const auto file = call.ctx.files->find(id);
    if (!file || file->value(QStringLiteral("owner_id")).toLongLong() != call.me().id)
        throw Refusal{title + QStringLiteral("不存在或不是本人上传的文件")};
    QString name = body::optText(b, nameKey).trimmed();
    if (name.isEmpty()) name = file->value(QStringLiteral("file_name")).toString();
    if (charCount(name) > kMaxFileNameChars)
        throw Refusal{QStringLiteral("%1文件名不能超过%2个字符").arg(title).arg(kMaxFileNameChars)};
    if (hasHiddenCharacters(name)) throw Refusal{title + QStringLiteral("文件名包含不允许的字符")};
    return {id, name};
}

// Steps 1 and 2 of the certification together. With an id, it must be the caller's record;
// without one, the caller's record (if any) is submitted again: one record per person.
Reply add(Call& call) {
    const Json& b = call.jsonBody();
    if (!body::optText(b, "id").trimmed().isEmpty()) ownRecord(call, body::optText(b, "id"));

    certifications::Submission s;
    s.type = body::optText(b, "type").trimmed();
    if (s.type.isEmpty()) throw Refusal{QStringLiteral("请选择身份类别")};
    if (!kTypes.contains(s.type)) throw Refusal{QStringLiteral("身份类别不正确")};
    s.cardNo = body::optText(b, "cardNo").trimmed();
    if (s.cardNo.isEmpty()) throw Refusal{QStringLiteral("请输入身份证号")};
    if (!idCards::hasValidForm(s.cardNo)) throw Refusal{QStringLiteral("请输入正确的18位身份证号")};
    s.cardNo = s.cardNo.toUpper();
    // Kept as the client writes it; the recognised and the picked forms differ.
    s.expireDate = body::optText(b, "expireDate").trimmed();
    if (s.expireDate.isEmpty()) throw Refusal{QStringLiteral("请选择证件有效期")};
    if (charCount(s.expireDate) > kMaxTextChars || hasHiddenCharacters(s.expireDate))
        throw Refusal{QStringLiteral("证件有效期格式不正确")};
    s.lawyerCoName = boundedText(b, "lawyerCoName", QStringLiteral("执业机构"));
    s.certificateId = boundedText(b, "certificateId", QStringLiteral("执业证号"));
    s.authorName = boundedText(b, "authorName", QStringLiteral("发证机关"));
    s.authorTime = boundedText(b, "authorTime", QStringLiteral("发证日期"));
    std::tie(s.cardFrontId, s.cardFrontName) = picture(
        call, b, "cardImageFrontUrl", "cardImageFrontName", QStringLiteral("身份证人像面照片"));
    std::tie(s.cardBackId, s.cardBackName) = picture(
        call, b, "cardImageAfterUrl", "cardImageAfterName", QStringLiteral("身份证国徽面照片"));
    std::tie(s.certificateImageId, s.certificateImageName) = picture(
        call, b, "certificationImageUrl", "certificationImageName", QStringLiteral("执业资格证书"));
    std::tie(s.idPhotoId, s.idPhotoName) =
        picture(call, b, "idPhotoUrl", "idPhotoName", QStringLiteral("个人证件照"));

    return answer(call,
                  certifications::submit(*call.ctx.db, call.me().id, s, call.ctx.clock->nowMs()));
}

// {id}: the owner withdraws a submission under review.
Reply cancel(Call& call) {
    const Json& b = call.jsonBody();
    const Row cert = ownRecord(call, body::optText(b, "id"));
    const QString status = cert.value(QStringLiteral("status")).toString();
    if (status == certifications::kPassed || status == certifications::kRefused)
        throw Refusal{QStringLiteral("该认证已审核，无法取消")};
    if (status != certifications::kPending) throw Refusal{QStringLiteral("该认证已取消")};
    certifications::cancel(*call.ctx.db, cert);
    return Reply::ok();
}

}  // namespace

void registerCertificationRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getByEmployee"), mine);
    r.user(Method::Get, kBase + QStringLiteral("/getMediationCertification"), mine);
    r.user(Method::Post, kBase + QStringLiteral("/addCertification"), add);
    r.user(Method::Post, kBase + QStringLiteral("/cancelCertification"), cancel);
}
