/*
 * Turns database rows into the JSON objects the client reads, and looks up users and their
 * strongest role. The builders read columns through col, and putText drops a key whose column is
 * null while the direct assignments keep the key in place. Amounts are held in cents and leave in
 * yuan, times are held in milliseconds and leave as text. Phone masking is decided once in
 * MemberView::of and applied by company and member, both ending in maskedMobile. Nothing is kept
 * between calls.
 */
#include "core/records.h"

#include "core/time_format.h"

namespace records {

namespace {
QVariant col(const Row& r, const char* name) {
    return r.value(QString::fromLatin1(name));
}

void putText(Json& obj, const char* key, const QVariant& v) {
    // Absent fields are left out: the client reads a missing key as "none".
    if (v.isValid() && !v.isNull()) obj[key] = utf8(v.toString());
}
}  // namespace

// The result is a floating-point number even for whole amounts: 12345 gives 123.45 and 12300 gives
// 123.0. A null column converts to 0, so the key holding it still gets a number.
Json yuan(const QVariant& cents) {
    return double(cents.toLongLong()) / 100.0;
}

// Unlike yuan, whole amounts stay integers: 12300 gives 123, while 12345 gives 123.45.
Json yuanAsReceived(qint64 cents) {
    if (cents % 100 == 0) return cents / 100;
    return double(cents) / 100.0;
}

// Only null counts as absent. A stored 0 is a real time and gets formatted.
Json dateTimeOrNull(const QVariant& ms) {
    if (!ms.isValid() || ms.isNull()) return nullptr;
    return utf8(timefmt::dateTime(ms.toLongLong()));
}

std::optional<Row> userById(Database& db, qint64 id) {
    return db.one(QStringLiteral("SELECT * FROM users WHERE id = ?"), {id});
}

std::optional<Row> userByMobile(Database& db, const QString& mobile) {
    return db.one(QStringLiteral("SELECT * FROM users WHERE mobile = ?"), {mobile});
}

// The lowest number is the strongest role, so memberships with '1' and '0' give "0". The cast
// makes MIN compare numbers rather than text. Over no rows MIN yields NULL, which comes back as a
// null string that userInfo tests for; it must stay distinct from "0", a real role.
QString bestRole(Database& db, qint64 userId) {
    const auto v = db.scalar(
        QStringLiteral("SELECT MIN(CAST(role AS INTEGER)) FROM memberships WHERE user_id = ?"),
        {userId});
    return v.isNull() ? QString() : QString::number(v.toInt());
}

Json userInfo(Database& db, const Row& u, const QString& accessToken) {
    const qint64 id = col(u, "id").toLongLong();
    // This is the status in the certifications table. It feeds certificationStatus below, whereas
    // certStatus comes from the cert_status column of the user row; the two keys are easy to mix
    // up.
    const auto certStatus =
        db.scalar(QStringLiteral("SELECT status FROM certifications WHERE user_id = ?"), {id});
    Json j;
    j["id"] = utf8(QString::number(id));
    // Callers with no token to hand out pass an empty string and the key is left out.
    if (!accessToken.isEmpty()) j["accessToken"] = utf8(accessToken);
    putText(j, "employeeName", col(u, "employee_name"));
    putText(j, "headImgUrl", col(u, "head_img_url"));
    putText(j, "mobile", col(u, "mobile"));
    putText(j, "orderReceivingStatus", col(u, "order_receiving_status"));
    const QString role = bestRole(db, id);
    if (!role.isNull()) j["role"] = utf8(role);
    putText(j, "description", col(u, "description"));
    j["isRealNameAuthentication"] = text(col(u, "is_real_name"));
    putText(j, "pushFlag", col(u, "push_flag"));
    putText(j, "practiceYear", col(u, "practice_year"));
    putText(j, "serviceAreas", col(u, "service_areas"));
    putText(j, "serviceAreasName", col(u, "service_areas_name"));
    // The session and the certification pages read these whatever their value.
    j["certStatus"] = text(col(u, "cert_status"));
    // A user with no certifications row, or a null status in it, is reported as "0".
    j["certificationStatus"] = certStatus.isNull() ? "0" : utf8(certStatus.toString());
    j["idCard"] = textOrNull(col(u, "id_card"));
    j["idCardExpireDate"] = textOrNull(col(u, "id_card_expire_date"));
    return j;
}

// Every key is written whether or not its column has a value, so the client can count on the full
// set. The employee object is built by the caller and embedded as it is.
Json certification(const Row& c, const Json& employee) {
    Json j;
    j["id"] = text(col(c, "id"));
    // JSON key first, column second. A plain text field needs only a new pair here.
    static const std::pair<const char*, const char*> fields[] = {
        {"status", "status"},
        {"lawyerCoName", "lawyer_co_name"},
        {"certificateId", "certificate_id"},
        {"type", "type"},
        {"authorName", "author_name"},
        {"authorTime", "author_time"},
        {"cardImageFrontUrl", "card_image_front_url"},
        {"cardImageFrontName", "card_image_front_name"},
        {"cardImageAfterUrl", "card_image_after_url"},
        {"cardImageAfterName", "card_image_after_name"},
        {"certificationImageUrl", "certification_image_url"},
        {"certificationImageName", "certification_image_name"},
        {"idPhotoUrl", "id_photo_url"},
        {"idPhotoName", "id_photo_name"},
        {"refuseReason", "refuse_reason"},
        {"certStatus", "cert_status"},
        {"certNo", "cert_no"},
        {"cardNo", "card_no"},
        {"approveTime", "approve_time"},
        {"changeId", "change_id"},
    };
    for (const auto& [key, column] : fields) j[key] = textOrNull(col(c, column));
    j["employee"] = employee;
    j["certPhotoUrlFront"] = textOrNull(col(c, "cert_photo_url_front"));
    j["certPhotoUrlReverse"] = textOrNull(col(c, "cert_photo_url_reverse"));
    return j;
}

// Besides the company's own columns, the row must carry the viewer's role, as role, and
// viewer_mobile, since both decide what is shown.
Json company(const Row& c) {
    const QString role = col(c, "role").toString();
    const bool member = role == QLatin1String("1");
    // The viewer id is passed as 0 because only view.masked is read here; mobileOf, which compares
    // ids, is not called.
    const MemberView view = MemberView::of(0, role, col(c, "is_hide_mobile"));
    // The row carries the viewer's mobile, not their id: the phones here are not memberships.
    const QString own = col(c, "viewer_mobile").toString();
    // Null passes through so that putText drops the key. The viewer's own number is recognised by
    // its text and stays readable even when masking is on.
    const auto phone = [&](const char* column) {
        const QVariant v = col(c, column);
        if (v.isNull() || !view.masked || v.toString() == own) return v;
        // The explicit QVariant is required: all returns of the lambda must deduce the same type.
        return QVariant(maskedMobile(v.toString()));
    };
    Json j;
    j["id"] = text(col(c, "id"));
    putText(j, "companyName", col(c, "company_name"));
    putText(j, "nickName", col(c, "nick_name"));
    putText(j, "serviceAreasName", col(c, "service_areas_name"));
    putText(j, "serviceAreas", col(c, "service_areas"));
    putText(j, "socialCreditCode", col(c, "social_credit_code"));
    putText(j, "companyDescription", col(c, "company_description"));
    putText(j, "isHideMobile", col(c, "is_hide_mobile"));
    putText(j, "businessType", col(c, "business_type"));
    j["totalPeople"] = col(c, "total_people").toLongLong();
    putText(j, "role", col(c, "role"));
    putText(j, "corporateName", col(c, "corporate_name"));
    putText(j, "corporatePhone", phone("corporate_phone"));
    // Members get an explicit null, so the key is present for them; for other roles a missing
    // value removes the key.
    if (member)
        j["corporateIdCard"] = nullptr;
    else
        putText(j, "corporateIdCard", col(c, "corporate_id_card"));
    putText(j, "corporateIdCardExpireDate", col(c, "corporate_id_card_expire_date"));
    j["adminIsCreator"] = col(c, "admin_is_creator").toInt() == 1;
    putText(j, "adminName", col(c, "admin_name"));
    if (member)
        j["adminIdCard"] = nullptr;
    else
        putText(j, "adminIdCard", col(c, "admin_id_card"));
    putText(j, "adminIdCardExpireDate", col(c, "admin_id_card_expire_date"));
    putText(j, "address", col(c, "address"));
    j["applyCount"] = col(c, "apply_count").toLongLong();
    // Without this test a null time would convert to 0 and show as a date in 1970.
    if (!col(c, "enter_time").isNull())
        j["enterTime"] = utf8(timefmt::dateTime(col(c, "enter_time").toLongLong()));
    putText(j, "chargeDuty", col(c, "charge_duty"));
    putText(j, "adminPhone", phone("admin_phone"));
    return j;
}

Json message(const Row& m) {
    Json j;
    j["id"] = text(col(m, "id"));
    j["title"] = text(col(m, "title"));
    // Kept as the text of a JSON object, which is how the notice service stores it.
    j["content"] = textOrNull(col(m, "content"));
    j["command"] = textOrNull(col(m, "command"));
    // Null for notices posted without a record id, such as those from Notifier::joinReviewed.
    j["businessRecordId"] = textOrNull(col(m, "business_record_id"));
    j["type"] = text(col(m, "type"));
    j["sendType"] = text(col(m, "send_type"));
    j["senderId"] = textOrNull(col(m, "sender_id"));
    j["senderName"] = textOrNull(col(m, "sender_name"));
    j["receiverId"] = text(col(m, "receiver_id"));
    j["receiverName"] = textOrNull(col(m, "receiver_name"));
    j["readFlag"] = text(col(m, "read_flag"));
    j["handleFlag"] = text(col(m, "handle_flag"));
    // No null test is made on either time; Notifier::post fills both columns with the same
    // instant.
    j["createTime"] = utf8(timefmt::dateTime(col(m, "create_time").toLongLong()));
    j["modifyTime"] = utf8(timefmt::dateTime(col(m, "modify_time").toLongLong()));
    return j;
}

// Masking needs both conditions: viewer role "1" and the company's flag set. Role "0" with the
// flag at "1" still sees full numbers. The flag is compared as text, so an integer 1 and the
// string "1" both match.
MemberView MemberView::of(qint64 viewerId, const QString& viewerRole,
                          const QVariant& isHideMobile) {
    return {viewerId, viewerRole == QLatin1String("1") && isHideMobile.toString() == u"1"};
}

// Viewers see their own number in full, which is why the view keeps their id.
QString MemberView::mobileOf(qint64 userId, const QString& mobile) const {
    return masked && userId != viewerId ? maskedMobile(mobile) : mobile;
}

// Keeps the first three and last four characters: 13812345678 becomes 138****5678. Below seven
// characters the two parts would overlap and repeat digits, so the text is returned unchanged.
QString maskedMobile(const QString& mobile) {
    if (mobile.size() < 7) return mobile;
    return mobile.left(3) + QStringLiteral("****") + mobile.right(4);
}

// The role in the row belongs to the person listed; the viewer's role has already been folded into
// view.
Json member(const Row& u, const MemberView& view) {
    Json j;
    j["id"] = text(col(u, "id"));
    putText(j, "employeeName", col(u, "employee_name"));
    putText(j, "headImgUrl", col(u, "head_img_url"));
    if (const QVariant m = col(u, "mobile"); !m.isNull())
        j["mobile"] = utf8(view.mobileOf(col(u, "id").toLongLong(), m.toString()));
    putText(j, "orderReceivingStatus", col(u, "order_receiving_status"));
    putText(j, "role", col(u, "role"));
    putText(j, "description", col(u, "description"));
    putText(j, "isRealNameAuthentication", col(u, "is_real_name"));
    putText(j, "practiceYear", col(u, "practice_year"));
    putText(j, "serviceAreas", col(u, "service_areas"));
    putText(j, "serviceAreasName", col(u, "service_areas_name"));
    return j;
}

// Here id is the order's id, and the case's own id goes out as caseId.
Json caseRow(const Row& r) {
    Json j;
    j["id"] = text(col(r, "order_id"));
    j["caseId"] = text(col(r, "case_id"));
    putText(j, "caseNo", col(r, "case_no"));
    putText(j, "assetPkgName", col(r, "asset_pkg_name"));
    putText(j, "debtorName", col(r, "debtor_name"));
    putText(j, "debtorIdCard", col(r, "debtor_id_card"));
    putText(j, "debtorDomicile", col(r, "debtor_domicile"));
    // The path's parts are joined by dropping the hyphens: "A-B-C" becomes "ABC". A null path
    // gives an empty string, not a missing key.
    j["debtorDomicileArea"] = utf8(col(r, "area_path").toString().remove(QLatin1Char('-')));
    j["delegationAmount"] = yuan(col(r, "delegation_cents"));
    j["estimatedSubsidy"] = yuan(col(r, "estimated_subsidy_cents"));
    j["subsidiesReceived"] = yuan(col(r, "subsidies_received_cents"));
    j["remainingMediationAmount"] = yuan(col(r, "remaining_cents"));
    j["totalPay"] = yuan(col(r, "total_pay_cents"));
    putText(j, "disposalLawyerName", col(r, "mediator_name"));
    j["mediationStatus"] = textOrNull(col(r, "mediation_status"));
    if (!col(r, "recycle_time").isNull())
        j["recycleTime"] = utf8(timefmt::dateTime(col(r, "recycle_time").toLongLong()));
    j["isReviewing"] = col(r, "is_reviewing").toInt() == 1;
    putText(j, "creditorName", col(r, "creditor_name"));
    putText(j, "creditorAddress", col(r, "creditor_address"));
    putText(j, "creditorLegalPerson", col(r, "creditor_legal_person"));
    putText(j, "creditorLegalPersonPosition", col(r, "creditor_legal_person_position"));
    putText(j, "creditorLegalPersonTel", col(r, "creditor_legal_person_tel"));
    return j;
}

}  // namespace records
