/*
 * Fills an empty SQLite database with a fixed demo world, and can wipe a used one back to it.
 * ensureDemoData looks for a marker in meta and, when it is missing, runs the insert functions in
 * one transaction; reset clears the tables and then calls it. JSON embedded as Qt resources is
 * parsed by dataFile, and val, timeOf and cents turn its fields into bound SQL values. The insert
 * functions pass rows on through the database alone, so their order matters: people come first,
 * and the platform account made with the news must exist before certificates and rule documents.
 */
#include "core/seed.h"

#include "core/database.h"
#include "files/file_store.h"
#include "http/json.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

// The demo world, in one place: people, organisations and the case desk come from the data
// files embedded from server/data/; notices and versions are written here.
namespace seed {

namespace {

// Seed times are fixed so that every fresh database is the same.
qint64 at(const char* localDateTime) {
    // The text carries no offset, so Qt reads it as local time: the clock time stays as written,
    // while the milliseconds depend on the machine's time zone. The text has to match the pattern
    // in full, seconds included.
    return QDateTime::fromString(QString::fromLatin1(localDateTime),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toMSecsSinceEpoch();
}

// The data files are embedded; a broken one is a build fault, so it stops the start.
Json dataFile(const char* name) {
    // The ":/" prefix makes QFile read from the resources compiled into the program, so a new data
    // file must also be added to the Qt resources before its name works here.
    QFile file(QStringLiteral(":/demo/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) throw DbError(std::string("demo data missing: ") + name);
    const QByteArray bytes = file.readAll();
    // The last argument turns parser exceptions off. Bad JSON then comes back as a discarded
    // value, and both kinds of failure reach the caller as a DbError that names the file.
    Json parsed = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_discarded()) throw DbError(std::string("demo data unreadable: ") + name);
    return parsed;
}

// Absent and null both become SQL NULL.
QVariant val(const Json& obj, const char* key) {
    // The JSON type decides the SQL type: true becomes 1, 20001 stays a 64-bit integer, "20001"
    // stays text. Integers are tested before the fall-through to double, so large ids keep all
    // their digits. An array or object reaches the last line and throws there, so nested values
    // must be taken apart by the caller.
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (it->is_string()) return qstr(it->get<std::string>());
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_number_integer()) return QVariant::fromValue(it->get<qint64>());
    return it->get<double>();
}

// Turns a "yyyy-MM-dd HH:mm:ss" field into milliseconds through at(). A missing time stays a null
// QVariant and is not parsed, which lets columns such as cancel_time be NULL and lets insertCases
// tell which steps an order has reached.
QVariant timeOf(const Json& obj, const char* key) {
    const QVariant v = val(obj, key);
    return v.isNull() ? v : QVariant(at(v.toString().toLatin1().constData()));
}

// Converts yuan to whole cents. Rounding matters because decimals are inexact in a double: 1.15 *
// 100 comes out just below 115, and cutting it off would store 114. A missing or null amount
// becomes 0, not NULL, so a caller that needs NULL has to test for the field itself, as
// insertReviews does. The field must be a JSON number; a string throws.
qint64 cents(const Json& obj, const char* key) {
    const auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? 0 : qRound64(it->get<double>() * 100);
}

// Users and companies go in first because memberships and both kinds of request carry their ids.
// For a company the corporate name, phone and card values are bound twice, once for the corporate
// columns and once for the admin columns. A missing isHideMobile is bound as NULL, which would
// bypass a column default, so COALESCE turns it into '0'.
void insertPeople(Database& db, const Json& people, qint64 created) {
    // The lists are read with [] on a const Json, which neither creates nor checks a missing key.
    // Each list named in this function must therefore be in the data file, even if it is empty.
    // Users share one service area and one creation time.
    for (const auto& u : people["users"])
        db.exec(QStringLiteral("INSERT INTO users (id, mobile, employee_name, is_real_name, "
                               "id_card, id_card_expire_date, practice_year, description, "
                               "service_areas, service_areas_name, create_time) VALUES (?, ?, ?, "
                               "?, ?, ?, ?, ?, '330105', '岚川市江北区', ?)"),
                {val(u, "id"), val(u, "mobile"), val(u, "employeeName"), val(u, "isRealName"),
                 val(u, "idCard"), val(u, "idCardExpireDate"), val(u, "practiceYear"),
                 val(u, "description"), created});
    // The person in charge is the super administrator of every demo organisation.
    for (const auto& c : people["companies"])
        db.exec(QStringLiteral("INSERT INTO companies (id, company_name, nick_name, business_type, "
                               "service_areas, service_areas_name, social_credit_code, "
                               "company_description, corporate_name, corporate_phone, "
                               "corporate_id_card, corporate_id_card_expire_date, address, "
                               "admin_is_creator, admin_name, admin_phone, admin_id_card, "
                               "admin_id_card_expire_date, is_hide_mobile, create_time) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, "
                               "COALESCE(?, '0'), ?)"),
                {val(c, "id"), val(c, "companyName"), val(c, "nickName"), val(c, "businessType"),
                 val(c, "serviceAreas"), val(c, "serviceAreasName"), val(c, "socialCreditCode"),
                 val(c, "companyDescription"), val(c, "corporateName"), val(c, "corporatePhone"),
                 val(c, "corporateIdCard"), val(c, "corporateIdCardExpireDate"), val(c, "address"),
                 val(c, "corporateName"), val(c, "corporatePhone"), val(c, "corporateIdCard"),
                 val(c, "corporateIdCardExpireDate"), val(c, "isHideMobile"), created});
    // No id is given here, so the database numbers memberships in file order. Reordering the list
    // changes the ids, and reset clears the stored counter so that the numbering repeats.
    for (const auto& m : people["memberships"])
        db.exec(QStringLiteral("INSERT INTO memberships (company_id, user_id, role, enter_time) "
                               "VALUES (?, ?, ?, ?)"),
                {val(m, "companyId"), val(m, "userId"), val(m, "role"), timeOf(m, "since")});
    // This loop writes the request alone. A request whose status says it was accepted gets no
    // membership from it; that row has to stand in the memberships list as well.
    for (const auto& j : people["joinRequests"])
        db.exec(QStringLiteral("INSERT INTO join_requests (id, company_id, user_id, "
                               "approve_status, create_time, review_time, reviewer_id, "
                               "approve_remark, cancel_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {val(j, "id"), val(j, "companyId"), val(j, "userId"), val(j, "approveStatus"),
                 timeOf(j, "createTime"), timeOf(j, "reviewTime"), val(j, "reviewerId"),
                 val(j, "approveRemark"), timeOf(j, "cancelTime")});
    // Unlike the companies above, a creation request takes its administrator from fields of its
    // own, so that person may differ from the one in charge. The business type is the same for
    // each request and is written into the SQL, so it takes no place in the value list.
    for (const auto& r : people["creationRequests"])
        db.exec(
            QStringLiteral(
                "INSERT INTO company_creation_requests (id, user_id, status, "
                "social_credit_code, company_name, nick_name, corporate_name, "
                "corporate_phone, corporate_id_card, corporate_id_card_expire_date, "
                "admin_type, admin_name, admin_phone, admin_id_card, "
                "admin_id_card_expire_date, business_type, address, service_areas, "
                "service_areas_name, refuse_reason, create_time, review_time) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '4.2', ?, ?, ?, ?, ?, ?)"),
            {val(r, "id"),
             val(r, "userId"),
             val(r, "status"),
             val(r, "socialCreditCode"),
             val(r, "companyName"),
             val(r, "nickName"),
             val(r, "corporateName"),
             val(r, "corporatePhone"),
             val(r, "corporateIdCard"),
             val(r, "corporateIdCardExpireDate"),
             val(r, "adminType"),
             val(r, "adminName"),
             val(r, "adminPhone"),
             val(r, "adminIdCard"),
             val(r, "adminIdCardExpireDate"),
             val(r, "address"),
             val(r, "serviceAreas"),
             val(r, "serviceAreasName"),
             val(r, "refuseReason"),
             timeOf(r, "createTime"),
             timeOf(r, "reviewTime")});
}

// Writes one node and then, by recursion, everything below it, using the one prepared statement
// that insertCaseDesk hands in. Names gather into a path on the way down: under the root at level
// 0, A at level 1 gets "A", its child B gets "A-B", and B's child C gets "A-B-C".
void insertArea(QSqlQuery& insert, const Json& node, const QVariant& parent, int level,
                const QString& parentPath, int sort) {
    const QString name = val(node, "text").toString();
    // The country is the root every picker skips; it is in no case's path.
    QString path = QStringLiteral("");
    // Level 1 needs a branch of its own: joined to the root's path like the deeper levels, its
    // name would start with a dash.
    if (level == 1)
        path = name;
    else if (level > 1)
        path = parentPath + QLatin1Char('-') + name;
    const QVariant id = val(node, "id");
    // The node's row is written before the loop below, so parent_id points at an existing row when
    // the children are added.
    Database::run(insert, {id, parent, name, level, path, sort});
    int childSort = 0;
    // A leaf may leave out "nodes"; the empty array given as the default ends the recursion. The
    // sort number restarts at 0 under each parent, so it orders siblings and says nothing across
    // branches.
    for (const auto& child : node.value("nodes", Json::array()))
        insertArea(insert, child, id, level + 1, path, childSort++);
}

// Writes each rule and then its fee steps. The steps come from three separate lists in the data
// but share one table, where fee_type tells them apart.
void insertRules(Database& db, const Json& rules) {
    auto rule = db.prepare(QStringLiteral(
        "INSERT INTO mediate_rules (id, name, allow_agree_repayment, allow_repayment, "
        "allow_settle) VALUES (?, ?, ?, ?, ?)"));
    auto detail = db.prepare(QStringLiteral(
        "INSERT INTO mediate_rule_details (rule_id, fee_type, min_cents, max_cents, amount_cents, "
        "sort) VALUES (?, ?, ?, ?, ?, ?)"));
    // Fee types: "1" agreement reached, "2" repayment, "3" settlement.
    const std::pair<const char*, const char*> lists[] = {{"agreementRuleDetailList", "1"},
                                                         {"repaymentRuleDetailList", "2"},
                                                         {"settleRuleDetailList", "3"}};
    for (const auto& r : rules) {
        Database::run(rule, {val(r, "id"), val(r, "name"), val(r, "allowAgreeRepayment"),
                             val(r, "allowRepayment"), val(r, "allowSettle")});
        // Each rule must have all three lists, since r[key] is read from a const value. The sort
        // number starts again for each pair of rule and fee type: two agreement steps get 0 and 1,
        // and the first repayment step of the same rule is 0 again.
        for (const auto& [key, feeType] : lists) {
            int sort = 0;
            for (const auto& t : r[key])
                Database::run(detail,
                              {val(r, "id"), QString::fromLatin1(feeType), cents(t, "minNum"),
                               cents(t, "maxNum"), cents(t, "amount"), sort++});
        }
    }
}

// Loads the case desk from the top down: creditors, payees, rules, packages, debtors, cases, and
// then what hangs on a case. A later list names rows of an earlier one by the ids written in the
// data, so a new list belongs after the ones it refers to.
void insertCases(Database& db, const Json& desk) {
    auto creditor = db.prepare(QStringLiteral(
        "INSERT INTO creditors (id, name, address, legal_person, legal_person_position, "
        "legal_person_tel) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const auto& c : desk["creditors"])
        Database::run(creditor,
                      {val(c, "id"), val(c, "name"), val(c, "address"), val(c, "legalPerson"),
                       val(c, "legalPersonPosition"), val(c, "legalPersonTel")});
    auto payee = db.prepare(QStringLiteral(
        "INSERT INTO payees (id, creditor_id, company_name, sort) VALUES (?, ?, ?, ?)"));
    // Counted over the whole list, not per creditor. Payees in the order creditor 1, creditor 2,
    // creditor 1 get 0, 1 and 2, so those of creditor 1 hold 0 and 2: still in file order, but
    // with a gap.
    int payeeSort = 0;
    for (const auto& p : desk["payees"])
        Database::run(payee,
                      {val(p, "id"), val(p, "creditorId"), val(p, "companyName"), payeeSort++});
    // Rules have to be in place before the packages, whose rule_id points at them.
    insertRules(db, desk["mediateRules"]);
    auto package = db.prepare(QStringLiteral(
        "INSERT INTO asset_packages (id, name, creditor_id, rule_id) VALUES (?, ?, ?, ?)"));
    for (const auto& p : desk["assetPackages"])
        Database::run(package,
                      {val(p, "id"), val(p, "name"), val(p, "creditorId"), val(p, "ruleId")});

    // A debtor without isConnect is stored with '0': the missing field is bound as NULL and
    // replaced by COALESCE in the statement.
    auto debtor = db.prepare(QStringLiteral(
        "INSERT INTO debtors (id, name, id_card, phone, sex, nation, birthday, domicile, address, "
        "address_id_card, area_id, is_connect) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, '0'))"));
    for (const auto& d : desk["debtors"])
        Database::run(
            debtor, {val(d, "id"), val(d, "name"), val(d, "idCard"), val(d, "phone"), val(d, "sex"),
                     val(d, "nation"), val(d, "birthday"), val(d, "domicile"), val(d, "address"),
                     val(d, "addressIdCard"), val(d, "areaId"), val(d, "isConnect")});

    auto kase = db.prepare(QStringLiteral(
        "INSERT INTO cases (id, case_no, asset_package_id, debtor_id, area_id, debtor_domicile, "
        "delegation_cents, estimated_subsidy_cents, subsidies_received_cents, remaining_cents, "
        "total_pay_cents, mediation_status, is_reviewing, delegation_end_time, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    auto caseDebtor = db.prepare(
        QStringLiteral("INSERT INTO case_debtors (case_id, debtor_id, sort) VALUES (?, ?, ?)"));
    for (const auto& c : desk["cases"]) {
        // The first id is the case's main debtor and also goes into case_debtors. With [7, 9] the
        // case gets debtor_id 7, and case_debtors gets 7 with sort 0 and 9 with sort 1. The list
        // must not be empty, because at(0) throws then and ends the seeding.
        const Json& debtorIds = c["debtorIds"];
        // The amounts are stored as the data gives them; none is worked out from the others or
        // from the repayments further down. An amount left out counts as 0.
        Database::run(kase,
                      {val(c, "id"), val(c, "caseNo"), val(c, "assetPackageId"),
                       debtorIds.at(0).get<qint64>(), val(c, "areaId"), val(c, "debtorDomicile"),
                       cents(c, "delegationAmount"), cents(c, "estimatedSubsidy"),
                       cents(c, "subsidiesReceived"), cents(c, "remainingMediationAmount"),
                       cents(c, "totalPay"), val(c, "mediationStatus"), val(c, "isReviewing"),
                       timeOf(c, "delegationEndTime"), timeOf(c, "createTime")});
        int sort = 0;
        for (const auto& id : debtorIds)
            Database::run(caseDebtor, {val(c, "id"), id.get<qint64>(), sort++});
    }

    auto order = db.prepare(QStringLiteral(
        "INSERT INTO mediate_orders (id, case_id, company_id, status, mediator_id, offer_time, "
        "receive_time, finish_time, recycle_time, status_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const auto& o : desk["orders"]) {
        // An order sorts by when it entered its present status.
        QVariant statusTime = timeOf(o, "offerTime");
        // The keys run in the order of an order's life, and the last one present wins, without
        // comparing the times. An order offered on 1 June, received on 2 June and recycled on 5
        // June sorts by 5 June; one that was only offered keeps its offer time. A new status time
        // belongs in this list at its place in that order.
        for (const char* key : {"receiveTime", "finishTime", "recycleTime"})
            if (const QVariant t = timeOf(o, key); !t.isNull()) statusTime = t;
        Database::run(order,
                      {val(o, "id"), val(o, "caseId"), val(o, "companyId"), val(o, "status"),
                       val(o, "mediatorId"), timeOf(o, "offerTime"), timeOf(o, "receiveTime"),
                       timeOf(o, "finishTime"), timeOf(o, "recycleTime"), statusTime});
    }

    // A record names its case and organisation directly and not the order, so it does not depend
    // on a row in mediate_orders.
    auto record = db.prepare(QStringLiteral(
        "INSERT INTO mediate_records (id, case_id, company_id, content, modify_user_id, "
        "modify_time) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const auto& r : desk["mediateRecords"])
        Database::run(record, {val(r, "id"), val(r, "caseId"), val(r, "companyId"),
                               val(r, "content"), val(r, "modifyUserId"), timeOf(r, "modifyTime")});

    auto info = db.prepare(QStringLiteral(
        "INSERT INTO repayment_infos (id, case_id, repayment_company_id, repayment_company_name, "
        "agreed_cents, remaining_cents, repayment_mode, instalment_count, instalment_date, "
        "agreed_repayment_date, repayment_status, settle_certificate_file_id, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    auto repayment = db.prepare(QStringLiteral(
        "INSERT INTO repayment_records (id, repayment_info_id, amount_cents, repayment_date, "
        "payment_mode, payment_bank_card_no, review_status, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // The agreed and remaining amounts are copied from the data and not summed from the records,
    // so changing a record's amount means adjusting remainingAmount by hand. The certificate id
    // points at a row written by insertFiles.
    for (const auto& r : desk["repaymentInfos"]) {
        Database::run(info, {val(r, "id"), val(r, "caseId"), val(r, "repaymentCompanyId"),
                             val(r, "repaymentCompanyName"), cents(r, "agreedRepaymentAmount"),
                             cents(r, "remainingAmount"), val(r, "repaymentMode"),
                             val(r, "instalmentCount"), val(r, "instalmentDate"),
                             val(r, "agreedRepaymentDate"), val(r, "repaymentStatus"),
                             val(r, "settleCertificateFileId"), timeOf(r, "createTime")});
        // The link to the plan is taken from the enclosing object, so a record in the data carries
        // no plan id. repaymentDate is stored as written, while createTime becomes milliseconds. A
        // plan without payments still needs an empty "records" list.
        for (const auto& x : r["records"])
            Database::run(repayment, {val(x, "id"), val(r, "id"), cents(x, "repaymentAmount"),
                                      val(x, "repaymentDate"), val(x, "paymentMode"),
                                      val(x, "paymentBankCardNo"), val(x, "reviewStatus"),
                                      timeOf(x, "createTime")});
    }
}

// The demo files are served from the embedded data (see FileStore::read); each row is one
// upload of one of them.
void insertFiles(Database& db, const Json& files) {
    auto file = db.prepare(QStringLiteral(
        "INSERT INTO files (id, owner_id, file_name, file_suffix, file_size, content_type, "
        "stored_name, sha256, create_time, public_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Keeps the content of each embedded file by its path, so several uploads of one source read
    // it once. Their rows then share the size and the hash but have separate ids.
    QHash<QString, QByteArray> bytes;
    for (const auto& f : files) {
        const QString stored = QStringLiteral(":/demo/files/") + val(f, "source").toString();
        if (!bytes.contains(stored)) {
            QFile in(stored);
            if (!in.open(QIODevice::ReadOnly))
                throw DbError("demo file missing: " + stored.toStdString());
            bytes.insert(stored, in.readAll());
        }
        // The reference points into the hash and holds until the next insert, which can come no
        // earlier than the next turn of the loop. The entry is there by now, either from the lines
        // above or from an earlier row.
        const QByteArray& data = bytes[stored];
        const QString name = val(f, "fileName").toString();
        // The suffix, and from it the content type, comes from the name shown to users and not
        // from the source. A PDF source listed under a name ending in .jpg would be recorded as a
        // picture.
        const QString suffix = FileStore::suffixOf(name);
        // stored_name holds the full resource path, beginning with ":/". Each row asks for its own
        // public id, and published is left to the column's default, unlike the news pictures and
        // the rule documents.
        Database::run(file,
                      {val(f, "id"), val(f, "ownerId"), name, suffix, data.size(),
                       QString::fromLatin1(FileStore::contentTypeFor(suffix)), stored,
                       QString::fromLatin1(
                           QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex()),
                       timeOf(f, "createTime"), FileStore::newPublicId()});
    }
}

// Needs the files, the cases and the repayment records in place, since annexes and reviews name
// them by id.
void insertReviews(Database& db, const Json& desk) {
    auto annex = db.prepare(
        QStringLiteral("INSERT INTO case_annexes (case_id, file_id, annex_type, create_time) "
                       "VALUES (?, ?, '301', ?)"));
    for (const auto& a : desk["caseAnnexes"])
        Database::run(annex, {val(a, "caseId"), val(a, "fileId"), timeOf(a, "createTime")});

    auto review = db.prepare(QStringLiteral(
        "INSERT INTO case_reviews (id, case_id, company_id, submitter_id, case_stage, "
        "review_status, review_explain, create_time, review_time, cancel_time, repayment_mode, "
        "instalment_count, instalment_date, agreed_cents, agreed_repayment_date, "
        "repayment_company_id, repayment_company_name, repayment_record_id, "
        "old_delegation_end_time, delegation_end_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    auto reviewFile = db.prepare(QStringLiteral(
        "INSERT INTO case_review_annexes (review_id, file_id, sort) VALUES (?, ?, ?)"));
    for (const auto& r : desk["caseReviews"]) {
        // Shows whether the review is about a repayment agreement. Without this test cents() would
        // turn the missing amount into 0, and a review of another kind would look like an
        // agreement over nothing. The test is for the key, so an explicit null in the data would
        // still be stored as 0.
        const bool agreement = r.contains("agreedRepaymentAmount");
        Database::run(review, {val(r, "id"),
                               val(r, "caseId"),
                               val(r, "companyId"),
                               val(r, "submitterId"),
                               val(r, "caseStage"),
                               val(r, "reviewStatus"),
                               val(r, "reviewExplain"),
                               timeOf(r, "createTime"),
                               timeOf(r, "reviewTime"),
                               timeOf(r, "cancelTime"),
                               val(r, "repaymentMode"),
                               val(r, "instalmentCount"),
                               val(r, "instalmentDate"),
                               agreement ? QVariant(cents(r, "agreedRepaymentAmount")) : QVariant(),
                               val(r, "agreedRepaymentDate"),
                               val(r, "repaymentCompanyId"),
                               val(r, "repaymentCompanyName"),
                               val(r, "repaymentRecordId"),
                               timeOf(r, "oldDelegationEndTime"),
                               timeOf(r, "delegationEndTime")});
        int sort = 0;
        // The proofs keep the order of the data through sort. Each review needs a fileIds list,
        // which may be empty.
        for (const auto& id : r["fileIds"])
            Database::run(reviewFile, {val(r, "id"), id.get<qint64>(), sort++});
    }

    // A contact is tied to a person by identity card number and not by a debtor or case id, so the
    // number here must equal the debtor's for the two to be matched.
    auto contact = db.prepare(QStringLiteral(
        "INSERT INTO emergency_contacts (id, related_id_card, name, phone, relationship, sex, "
        "is_connect, create_co_id, create_user_id, source_type, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '2', ?)"));
    for (const auto& c : desk["emergencyContacts"])
        Database::run(contact,
                      {val(c, "id"), val(c, "relatedIdCard"), val(c, "name"), val(c, "phone"),
                       val(c, "relationship"), val(c, "sex"), val(c, "isConnect"),
                       val(c, "createCoId"), val(c, "createUserId"), timeOf(c, "createTime")});
}

void insertCaseDesk(Database& db) {
    auto area = db.prepare(
        QStringLiteral("INSERT INTO areas (id, parent_id, name, level, path_names, sort) "
                       "VALUES (?, ?, ?, ?, ?, ?)"));
    // The root has no parent and is level 0, which leaves its own name out of the paths below it.
    // Areas go first because debtors and cases carry an area_id.
    insertArea(area, dataFile("areas.json"), QVariant(), 0, QString(), 0);
    const Json desk = dataFile("demo_cases.json");
    // Files first: settlement certificates and review proofs refer to them.
    insertFiles(db, desk["files"]);
    insertCases(db, desk);
    insertReviews(db, desk);
}

// Creates the platform account, then its pictures, and last the news that uses them. Bodies refer
// to a picture by its public id and covers by its row id, so both are kept for each name.
void insertNews(Database& db, const Json& data, qint64 created) {
    db.exec(QStringLiteral("INSERT INTO users (id, mobile, employee_name, create_time) "
                           "VALUES (?, 'platform', ?, ?)"),
            {kPlatformUserId, QStringLiteral("衡舟调解平台"), created});
    auto file = db.prepare(QStringLiteral(
        "INSERT INTO files (owner_id, file_name, file_suffix, file_size, content_type, "
        "stored_name, sha256, create_time, public_id, published) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
    QHash<QString, std::pair<qint64, QString>> pictures;  // name: row id, public id
    for (const auto& p : data["pictures"]) {
        const QString name = qstr(p.get<std::string>());
        const QString stored = QStringLiteral(":/demo/files/news/") + name;
        QFile in(stored);
        if (!in.open(QIODevice::ReadOnly))
            throw DbError("demo file missing: " + stored.toStdString());
        const QByteArray bytes = in.readAll();
        const QString suffix = FileStore::suffixOf(name);
        const QString publicId = FileStore::newPublicId();
        Database::run(file,
                      {kPlatformUserId, name, suffix, bytes.size(),
                       QString::fromLatin1(FileStore::contentTypeFor(suffix)), stored,
                       QString::fromLatin1(
                           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()),
                       created, publicId});
        // The row id has to be read straight after the insert, before the statement runs for the
        // next picture. A name listed twice would add two file rows, and the later one would be
        // used.
        pictures.insert(name, {file.lastInsertId().toLongLong(), publicId});
    }
    // Stops the seeding on a name that is not in the pictures list, so a typing error in a body or
    // cover shows at once and not as a picture that fails to load.
    auto picture = [&](const QString& name) {
        if (!pictures.contains(name)) throw DbError("news picture unknown: " + name.toStdString());
        return pictures.value(name);
    };
    // Addresses in a body are relative to the client's API base.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{picture:([^}]+)\\}\\}"));
    auto item = db.prepare(QStringLiteral(
        "INSERT INTO news_items (id, type, title, content, cover_file_id, earlier_reads, "
        "earlier_likes, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const auto& n : data["news"]) {
        QString content = val(n, "content").toString();
        QString resolved;
        qsizetype from = 0;
        // Builds a new string and leaves content alone, because match positions refer to the
        // original text. For "a{{picture:x.jpg}}b" the match runs from 1 to 18: "a" is copied, the
        // address with the public id of x.jpg follows, and from becomes 18.
        for (auto it = placeholder.globalMatch(content); it.hasNext();) {
            const auto m = it.next();
            resolved += content.mid(from, m.capturedStart() - from) +
                        QStringLiteral("/file-service/file/preview/") +
                        picture(m.captured(1)).second;
            from = m.capturedEnd();
        }
        // Adds what follows the last placeholder. In a body without placeholders from is still 0,
        // so the whole text is copied here.
        resolved += content.mid(from);
        const QVariant cover = val(n, "cover");
        // A news item may have no cover; the null is passed on and picture() is not called, since
        // it would reject an empty name.
        Database::run(item,
                      {val(n, "id"), val(n, "type"), val(n, "title"), resolved,
                       cover.isNull() ? QVariant() : QVariant(picture(cover.toString()).first),
                       val(n, "earlierReads"), val(n, "earlierLikes"), timeOf(n, "createTime")});
    }
}

// Months count back from today, so the demo's current month always has its allowance.
void insertAllowances(Database& db, const Json& data) {
    // The month is worked out once, when the row is written. addMonths shortens the day where
    // needed, so one month before 31 March falls on the last day of February and gives "02", not
    // "03". A missing monthsAgo counts as 0, the current month.
    const QDate today = QDate::currentDate();
    for (const auto& a : data["allowances"])
        db.exec(QStringLiteral("INSERT INTO allowance_months (company_id, user_id, month, "
                               "amount_cents) VALUES (?, ?, ?, ?)"),
                {val(a, "companyId"), val(a, "userId"),
                 today.addMonths(-val(a, "monthsAgo").toInt()).toString(QStringLiteral("yyyy-MM")),
                 cents(a, "amount")});
}

// One row of the fixed list in insertMessages. The pointers refer to string literals, which live
// as long as the program, so nothing has to be freed.
struct Message {
    qint64 receiver;
    const char* command;
    const char* title;
    Json content;
    bool read;
    // Local time in the format that at() reads.
    const char* at;
};

// Each record's pictures are uploads of its person; a passed record's electronic service
// certificate is issued by the platform account, and the person's flags follow the record.
void insertCertifications(Database& db, const Json& data) {
    // The certification pictures and both sides of the service card are read from this one folder.
    const QString dir = QStringLiteral(":/demo/files/certification/");
    for (const auto& c : data["certifications"]) {
        const qint64 userId = val(c, "userId").toLongLong();
        // One time serves for the record and for the person's uploads, as if everything had been
        // sent together.
        const qint64 submitted = timeOf(c, "submitted").toLongLong();
        const Json& pictures = c["pictures"];
        // Adds a file row owned by the person and returns its public id. That id, not an address,
        // is what goes into the record's columns ending in _url.
        const auto upload = [&](const char* key, const QString& name) {
            return FileStore::insertEmbedded(db, userId, dir + val(pictures, key).toString(), name,
                                             submitted)
                .value(QStringLiteral("public_id"));
        };
        const QVariant front = upload("front", QStringLiteral("身份证人像面.jpg"));
        const QVariant back = upload("back", QStringLiteral("身份证国徽面.jpg"));
        const QString certificateName = val(c, "certificateName").toString();
        const QVariant certificate = upload("certificate", certificateName);
        const QVariant photo = upload("idPhoto", QStringLiteral("证件照.jpg"));
        const bool passed = val(c, "status").toString() == QLatin1String("2");
        // Both stay null, and so NULL in the database, unless the record has passed.
        QVariant cardFront, cardBack;
        if (passed) {
            // The approval time is used in two forms: as milliseconds for the card files here, and
            // as written in the data for approve_time in the record below.
            const qint64 approved = timeOf(c, "approveTime").toLongLong();
            cardFront = FileStore::insertEmbedded(db, kPlatformUserId,
                                                  dir + QStringLiteral("service_card_front.jpg"),
                                                  QStringLiteral("志愿者服务证正面.jpg"), approved)
                            .value(QStringLiteral("public_id"));
            cardBack = FileStore::insertEmbedded(db, kPlatformUserId,
                                                 dir + QStringLiteral("service_card_back.jpg"),
                                                 QStringLiteral("志愿者服务证背面.jpg"), approved)
                           .value(QStringLiteral("public_id"));
        }
        // Values are matched to columns by position, 25 of each, so a new column needs its name,
        // its question mark and its value at the same place in the three lists.
        db.exec(QStringLiteral(
                    "INSERT INTO certifications (id, user_id, status, lawyer_co_name, type, "
                    "certificate_id, author_name, author_time, card_no, expire_date, "
                    "card_image_front_url, card_image_front_name, card_image_after_url, "
                    "card_image_after_name, certification_image_url, certification_image_name, "
                    "id_photo_url, id_photo_name, refuse_reason, cert_status, cert_no, "
                    "approve_time, cert_photo_url_front, cert_photo_url_reverse, create_time) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?)"),
                {val(c, "id"),
                 userId,
                 val(c, "status"),
                 val(c, "lawyerCoName"),
                 val(c, "type"),
                 val(c, "certificateId"),
                 val(c, "authorName"),
                 val(c, "authorTime"),
                 val(c, "cardNo"),
                 val(c, "expireDate"),
                 front,
                 QStringLiteral("身份证人像面.jpg"),
                 back,
                 QStringLiteral("身份证国徽面.jpg"),
                 certificate,
                 certificateName,
                 photo,
                 QStringLiteral("证件照.jpg"),
                 val(c, "refuseReason"),
                 passed ? QVariant(QStringLiteral("1")) : QVariant(),
                 val(c, "certNo"),
                 val(c, "approveTime"),
                 cardFront,
                 cardBack,
                 submitted});
        // Done for each record whatever its status, replacing the card that insertPeople stored.
        // If a person has several records, the last one in the file decides.
        db.exec(
            QStringLiteral("UPDATE users SET id_card = ?, id_card_expire_date = ? WHERE id = ?"),
            {val(c, "cardNo"), val(c, "expireDate"), userId});
        // The flags are raised here and not lowered anywhere in the loop, so a refused record that
        // follows a passed one leaves them set.
        if (passed)
            db.exec(QStringLiteral("UPDATE users SET is_real_name = '1', cert_status = '1' "
                                   "WHERE id = ?"),
                    {userId});
    }
}

// Bills name their cases by number; an application's bills are live unless it was refused or
// cancelled.
void insertEarnings(Database& db, const Json& data) {
    // The case id is looked up while the bill is inserted, so the cases must be in place. A number
    // that matches no case makes the subquery yield NULL; it raises no error of its own.
    auto bill = db.prepare(QStringLiteral(
        "INSERT INTO expenditure_bills (id, payee_id, company_id, case_id, cost_name, "
        "amount_cents, create_time) "
        "VALUES (?, ?, ?, (SELECT id FROM cases WHERE case_no = ?), ?, ?, ?)"));
    for (const auto& b : data["bills"])
        Database::run(bill, {val(b, "id"), val(b, "payeeId"), val(b, "companyId"), val(b, "caseNo"),
                             val(b, "costName"), cents(b, "amount"), timeOf(b, "createTime")});
    auto application = db.prepare(QStringLiteral(
        "INSERT INTO withdrawal_applications (id, apply_no, applier_id, company_id, status, "
        "apply_time, review_time, review_explain, cancel_time, pay_time, bank_card_id, "
        "bank_name, card_last_four, invoice_type) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    auto link = db.prepare(QStringLiteral(
        "INSERT INTO withdrawal_bills (application_id, bill_id, live) VALUES (?, ?, ?)"));
    for (const auto& a : data["applications"]) {
        Database::run(application,
                      {val(a, "id"), val(a, "applyNo"), val(a, "applierId"), val(a, "companyId"),
                       val(a, "status"), timeOf(a, "applyTime"), timeOf(a, "reviewTime"),
                       val(a, "reviewExplain"), timeOf(a, "cancelTime"), timeOf(a, "payTime"),
                       val(a, "bankCardId"), val(a, "bankName"), val(a, "cardLastFour"),
                       val(a, "invoiceType")});
        const QString status = val(a, "status").toString();
        // Status "0" and "1" count as live, and any other value, a missing one included, does not.
        // The result is copied to each bill of the application: with status "1" and bills 5 and 6,
        // both links get live 1.
        const bool live = status == QLatin1String("0") || status == QLatin1String("1");
        for (const auto& id : a["billIds"])
            Database::run(link, {val(a, "id"), id.get<qint64>(), live ? 1 : 0});
    }
}

// Banks go in before the cards, which name their bank by code. The banks' sort follows the file,
// so their order in the data is the order kept in the table.
void insertBankCards(Database& db, const Json& data) {
    auto bank =
        db.prepare(QStringLiteral("INSERT INTO banks (code_id, name, sort) VALUES (?, ?, ?)"));
    int sort = 0;
    for (const auto& b : data["banks"])
        Database::run(bank, {val(b, "bankCodeId"), val(b, "bankName"), sort++});
    auto card = db.prepare(QStringLiteral(
        "INSERT INTO bank_cards (id, owner_id, type, bank_account_name, bank_code_id, open_bank, "
        "card_no, province_id, city_id, mobile, company_id, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const auto& c : data["cards"])
        Database::run(card, {val(c, "id"), val(c, "ownerId"), val(c, "type"),
                             val(c, "bankAccountName"), val(c, "bankCodeId"), val(c, "openBank"),
                             val(c, "bankCardNo"), val(c, "provinceId"), val(c, "cityId"),
                             val(c, "mobile"), val(c, "companyId"), timeOf(c, "createTime")});
}

void insertMessages(Database& db) {
    // A braced list becomes a JSON object only while each entry is a pair that starts with a
    // string. One entry of another shape would turn the whole content into an array.
    const Message messages[] = {
        {20001, "101", "平台系统维护通知",
         Json{{"维护时间", "2024-06-15 22:00至23:30"}, {"影响范围", "案件提交与提现"}}, true,
         "2024-06-08 18:00:00"},
        {20001, "1020202", "加入机构通知",
         Json{{"机构名称", "岚川市金融纠纷人民调解中心"},
              {"审核结果", "审核通过"},
              {"extras", {{"companyId", "10002"}}}},
         true, "2023-09-01 09:05:00"},
        {20001, "1020305", "提现通知", Json{{"提现金额", "356.50"}, {"状态", "已到账"}}, true,
         "2024-06-05 11:12:00"},
        {20001, "CL0501", "案件更新超时",
         Json{{"案件编号", "LC2024040009"}, {"约定更新时间", "2024-06-01"}}, true,
         "2024-06-02 08:00:00"},
        {20001, "1030301", "还款通知",
         Json{{"案件编号", "LC2024050017"}, {"还款金额", "1000.00"}, {"还款日期", "2024-06-10"}},
         false, "2024-06-10 17:45:00"},
        {20001, "1030101", "案件审核通知",
         Json{{"案件编号", "LC2024060001"}, {"审核结果", "审核通过"}}, false,
         "2024-06-11 10:30:00"},
        {20001, "1020101", "申请加入机构通知",
         Json{{"申请人", "何婷"},
              {"申请机构", "岚川市江北区人民调解委员会"},
              {"extras", {{"companyId", "10001"}}}},
         false, "2024-06-11 16:20:00"},
        {20006, "101", "平台系统维护通知",
         Json{{"维护时间", "2024-06-15 22:00至23:30"}, {"影响范围", "案件提交与提现"}}, false,
         "2024-06-08 18:00:00"},
    };
    for (const auto& m : messages) {
        // The creation and modification times are the same, as for a message that has not been
        // changed. The content is stored as JSON text, and the read flag as "1" or "0" text, not
        // as a number.
        const qint64 t = at(m.at);
        db.exec(QStringLiteral("INSERT INTO msg_records (receiver_id, app_name, title, content, "
                               "command, sender_name, read_flag, create_time, modify_time) "
                               "VALUES (?, 'ospreydesk', ?, ?, ?, '系统', ?, ?, ?)"),
                {m.receiver, QString::fromUtf8(m.title), qstr(m.content.dump()),
                 QString::fromUtf8(m.command), m.read ? QStringLiteral("1") : QStringLiteral("0"),
                 t, t});
    }
}

// Writes one release for each client system. The path, the size and is_force are constants in the
// SQL; the size is not measured from a real file.
void insertVersions(Database& db) {
    struct V {
        const char* optSystem;
        int code;
        const char* name;
        const char* content;
    };
    // The desktop record matches the current desktop build, so no dialog shows by default.
    const V versions[] = {
        {"1", 8, "1.1.0", "1. 新增案件批量转办\n2. 修复已知问题"},
        {"2", 8, "1.1.0", "1. 新增案件批量转办\n2. 修复已知问题"},
        {"3", 6, "1.0.0", "首个桌面版本"},
        {"4", 6, "1.0.0", "首个桌面版本"},
    };
    for (const auto& v : versions)
        db.exec(QStringLiteral("INSERT INTO app_versions (opt_system, project_type, version_code, "
                               "version_name, path, file_size, content, is_force, create_time) "
                               "VALUES (?, '3', ?, ?, '/download/kestrelmed', 52428800, ?, 0, ?)"),
                {QString::fromLatin1(v.optSystem), v.code, QString::fromLatin1(v.name),
                 QString::fromUtf8(v.content), at("2024-06-01 12:00:00")});
}

}  // namespace

namespace {

// The rules every signed-in user may read, under the names the client asks for. Also added to
// a database seeded before they existed.
void ensureServiceRules(Database& db) {
    // Each entry gives the public id, the embedded file's name and the name shown to users. The
    // public id is fixed, where other files get a new one, because the client asks for the
    // document by it and the check below finds it by it.
    static const char* const documents[][3] = {
        {"p_mediate_secrecy_agreement_pdf", "secrecy_agreement.pdf", "保密协议.pdf"},
        {"p_mediate_handling_guide_pdf", "handling_guide.pdf", "通用办案指南.pdf"},
        {"p_mediate_standard_pdf", "volunteer_rules.pdf", "志愿服务管理规定.pdf"},
    };
    for (const auto& doc : documents) {
        const QString publicId = QString::fromLatin1(doc[0]);
        // A document already present is skipped, which makes repeated starts harmless. It also
        // means that a changed PDF does not update the size and hash stored in a seeded database;
        // reset does that.
        if (db.one(QStringLiteral("SELECT id FROM files WHERE public_id = ?"), {publicId}))
            continue;
        const QString stored = QStringLiteral(":/demo/files/rules/") + QString::fromLatin1(doc[1]);
        QFile in(stored);
        if (!in.open(QIODevice::ReadOnly))
            throw DbError("demo file missing: " + stored.toStdString());
        const QByteArray bytes = in.readAll();
        // The owner is the platform account, so on a new database this must run after insertNews.
        // The rows are marked as published.
        db.exec(
            QStringLiteral("INSERT INTO files (owner_id, file_name, file_suffix, file_size, "
                           "content_type, stored_name, sha256, create_time, public_id, "
                           "published) VALUES (?, ?, 'pdf', ?, 'application/pdf', ?, ?, ?, ?, 1)"),
            {kPlatformUserId, QString::fromUtf8(doc[2]), bytes.size(), stored,
             QString::fromLatin1(
                 QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()),
             at("2024-01-02 09:00:00"), publicId});
    }
}

// Earlier sign-ins of 周明远 on two other devices, so the login list has rows to remove.
void insertDevices(Database& db) {
    // Both rows belong to user 20001, who must be among the people in organisations.json. They are
    // stored as not trusted.
    db.exec(QStringLiteral("INSERT INTO devices (user_id, device_id, trusted, brand, model, "
                           "platform, last_login) VALUES "
                           "(20001, 'demo-zhou-android', 0, 'HUAWEI', 'Mate 60', 'android', ?), "
                           "(20001, 'demo-zhou-windows', 0, 'Lenovo', 'ThinkPad X1 Carbon', "
                           "'windows', ?)"),
            {at("2024-06-18 08:42:10"), at("2024-06-20 19:05:33")});
}

}  // namespace

// Returns true when this call seeded the database and false when it found it seeded before. In the
// second case the demo rows stay as users have changed them, and only missing rule documents are
// added.
bool ensureDemoData(Database& db) {
    if (db.one(QStringLiteral("SELECT value FROM meta WHERE key = 'seeded'"))) {
        db.transaction([&] { ensureServiceRules(db); });
        return false;
    }
    // The rows and the marker share one transaction and the marker is written last, so a committed
    // marker means that the whole set is there.
    db.transaction([&] {
        const qint64 created = at("2023-03-01 09:00:00");
        insertPeople(db, dataFile("organisations.json"), created);
        insertCaseDesk(db);
        // Comes after the case desk, because bills find their case by its number and name payees
        // loaded there.
        insertEarnings(db, dataFile("earnings.json"));
        insertBankCards(db, dataFile("bank_cards.json"));
        insertMessages(db);
        insertVersions(db);
        insertNews(db, dataFile("news.json"), created);
        // After the platform account, which issues the electronic certificates.
        insertCertifications(db, dataFile("certifications.json"));
        insertAllowances(db, dataFile("allowances.json"));
        insertDevices(db);
        ensureServiceRules(db);
        db.exec(QStringLiteral("INSERT INTO meta (key, value) VALUES ('seeded', '1')"));
    });
    return true;
}

// Deletes the rows of the listed tables, those made by users and their sign-in sessions included,
// and seeds again. A new table belongs in the list ahead of the tables it refers to. Clearing
// sqlite_sequence matters for rows inserted without an id: after 12 memberships the next would
// otherwise be 13, not 1.
void reset(Database& db) {
    db.transaction([&] {
        // Children before parents, for the foreign keys.
        for (const char* table : {"news_likes",
                                  "news_reads",
                                  "news_items",
                                  "allowance_months",
                                  "bank_cards",
                                  "banks",
                                  "withdrawal_bills",
                                  "withdrawal_applications",
                                  "expenditure_bills",
                                  "case_review_annexes",
                                  "case_reviews",
                                  "emergency_contacts",
                                  "case_annexes",
                                  "repayment_records",
                                  "repayment_infos",
                                  "mediate_records",
                                  "mediate_orders",
                                  "case_debtors",
                                  "cases",
                                  "debtors",
                                  "asset_packages",
                                  "mediate_rule_details",
                                  "mediate_rules",
                                  "payees",
                                  "creditors",
                                  "areas",
                                  "sessions",
                                  "devices",
                                  "mobile_checks",
                                  "captchas",
                                  "sms_codes",
                                  "join_requests",
                                  "company_creation_annexes",
                                  "company_creation_requests",
                                  "memberships",
                                  "certification_changes",
                                  "certifications",
                                  "msg_records",
                                  "files",
                                  "app_versions",
                                  "companies",
                                  "users",
                                  "meta"})
            db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // Membership ids start again as in a new database.
        db.exec(
            QStringLiteral("DELETE FROM sqlite_sequence WHERE name IN ('memberships', "
                           "'certification_changes', 'bank_cards', "
                           "'company_creation_requests', 'mobile_checks')"));
    });
    // Runs once the deletes are committed, as a transaction of its own. Since meta was emptied
    // too, the marker is gone and the full seeding takes place; with the marker left in, only the
    // rule documents would return.
    ensureDemoData(db);
}

}  // namespace seed
