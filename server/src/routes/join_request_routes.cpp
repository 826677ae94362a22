/*
 * Carries a request to join an organisation from application to its end. A row in join_requests
 * starts in status 0 and leaves it once, through decide, which both status routes call; an
 * approval also creates the membership in the same transaction. Applying and deciding repeat their
 * checks inside the transaction and notify only after it has returned, so a refused call notifies
 * nobody. The remaining handlers only read, each limited to what the caller's role or authorship
 * of the request allows.
 */
#include "core/clock.h"
#include "core/database.h"
#include "core/notifier.h"
#include "core/records.h"
#include "routes/company_access.h"
#include "routes/route_families.h"

namespace {

const QString kApp = QStringLiteral("/api/user-service/employeeAppI");
const QString kTodoApp = QStringLiteral("/api/user-service/todoEmployeeAppI");
const QString kTodo = QStringLiteral("/api/user-service/todoemployeeI");

// The SQL below spells some of these values out as literals, so changing a constant means changing
// the statements too.
const QString kPending = QStringLiteral("0");
const QString kApproved = QStringLiteral("1");
const QString kRefused = QStringLiteral("2");
const QString kWithdrawn = QStringLiteral("8");

// Shared by the unknown id and the caller without rights, so the two answers can't drift apart.
const QString kNoRequest = QStringLiteral("申请记录不存在");
constexpr int kMaxRemarkChars = 200;

// The organisation a request names: refused when malformed or unknown, before any membership
// question, since joining is asked of organisations one is not in.
Row requireCompany(Database& db, const QString& idText) {
    // The text is turned into a number first, so a malformed id is refused without reaching the
    // database.
    const qint64 id = requireId(idText, "companyId");
    const auto row = db.one(QStringLiteral("SELECT * FROM companies WHERE id = ?"), {id});
    if (!row) throw Refusal{QStringLiteral("机构不存在")};
    return *row;
}

// An administrator of the organisation, or a refusal: members and outsiders learn no more.
CompanyAccess requireAdmin(const Call& call, const QString& companyIdText) {
    // Membership comes first: an outsider is turned away there, and only a member gets as far as
    // the message about administrators.
    const auto org = membership::requireMember(call, companyIdText, "companyId");
    if (!org.isAdmin()) throw Refusal{QStringLiteral("仅机构管理员可以处理加入申请")};
    return org;
}

// Inner joins: a request whose organisation or applicant row is gone comes back as nothing, which
// callers report as not existing. Since j.* is selected, the id column is the request's own, not
// the organisation's or the user's.
std::optional<Row> requestById(Database& db, qint64 id) {
    return db.one(QStringLiteral("SELECT j.*, c.company_name, c.nick_name, u.employee_name, "
                                 "u.mobile, u.head_img_url FROM join_requests j "
                                 "JOIN companies c ON c.id = j.company_id "
                                 "JOIN users u ON u.id = j.user_id WHERE j.id = ?"),
                  {id});
}

QString statusOf(const Row& request) {
    return request.value(QStringLiteral("approve_status")).toString();
}

// Files a request for the caller, who is taken from the session and not from a parameter, so
// nobody can apply on behalf of another. The organisation must exist, the caller must not belong
// to it, and no request of theirs there may be pending.
Reply apply(Call& call) {
    auto& db = *call.ctx.db;
    const Row company = requireCompany(db, call.query(QStringLiteral("companyId")));
    const qint64 companyId = company.value(QStringLiteral("id")).toLongLong();
    const qint64 me = call.me().id;
    // The two checks and the insert share one transaction, so they are judged together with the
    // row they permit. A Refusal thrown inside leaves before the insert.
    const qint64 requestId = db.transaction([&] {
        if (membership::roleIn(db, me, companyId))
            throw Refusal{QStringLiteral("您已是该机构成员")};
        // Only a pending request blocks a new one. After a refusal or a withdrawal the caller may
        // apply again, which adds a new row and leaves the old one as history.
        if (db.one(QStringLiteral("SELECT id FROM join_requests WHERE company_id = ? AND "
                                  "user_id = ? AND approve_status = '0'"),
                   {companyId, me}))
            throw Refusal{QStringLiteral("您已申请加入该机构，请等待审核")};
        return db.insert(QStringLiteral("INSERT INTO join_requests (company_id, user_id, "
                                        "approve_status, create_time) VALUES (?, ?, '0', ?)"),
                         {companyId, me, call.ctx.clock->nowMs()});
    });
    const auto applicant = records::userById(db, me);
    // Sent only once the transaction has handed back the new id, so the notice refers to a stored
    // request.
    call.ctx.notifier->joinRequested(requestId, companyId,
                                     applicant->value(QStringLiteral("employee_name")).toString());
    return Reply::ok();
}

// The caller's own join requests, newest first.
Reply myRequests(Call& call) {
    // All statuses are returned, including refused and withdrawn ones. The id breaks ties between
    // requests created in the same millisecond, which keeps the order stable.
    const auto rows = call.ctx.db->all(
        QStringLiteral("SELECT j.id, j.company_id, j.approve_status, j.create_time, "
                       "c.company_name, c.nick_name FROM join_requests j "
                       "JOIN companies c ON c.id = j.company_id WHERE j.user_id = ? "
                       "ORDER BY j.create_time DESC, j.id DESC"),
        {call.me().id});
    Json list = Json::array();
    for (const auto& row : rows) {
        Json item;
        item["joinId"] = text(row.value(QStringLiteral("id")));
        item["companyId"] = text(row.value(QStringLiteral("company_id")));
        item["companyName"] = text(row.value(QStringLiteral("company_name")));
        item["nickName"] = textOrNull(row.value(QStringLiteral("nick_name")));
        item["approveStatus"] = text(row.value(QStringLiteral("approve_status")));
        item["createTime"] = records::dateTimeOrNull(row.value(QStringLiteral("create_time")));
        list.push_back(std::move(item));
    }
    return Reply::ok(list);
}

// For the applicant and the organisation's administrators; anyone else is told it does not
// exist, so request ids cannot be probed.
Reply detail(Call& call) {
    auto& db = *call.ctx.db;
    const qint64 id = requireId(call.args.at(0), "id");
    const auto request = requestById(db, id);
    if (!request) throw Refusal{kNoRequest};
    const qint64 applicantId = request->value(QStringLiteral("user_id")).toLongLong();
    const qint64 companyId = request->value(QStringLiteral("company_id")).toLongLong();
    // The applicant skips the role lookup, since someone waiting to be admitted normally has no
    // role there yet.
    if (applicantId != call.me().id) {
        const auto role = membership::roleIn(db, call.me().id, companyId);
        // Roles -1 and 0 are the administrators. An ordinary member gets the same answer as an
        // outsider.
        if (!role || (*role != QLatin1String("-1") && *role != QLatin1String("0")))
            throw Refusal{kNoRequest};
    }
    // Shortens the column reads below. It captures the request by reference, so it must not
    // outlive this function.
    const auto v = [&](const char* column) { return request->value(QString::fromLatin1(column)); };
    Json j;
    j["id"] = text(v("id"));
    j["companyId"] = text(v("company_id"));
    j["companyName"] = text(v("company_name"));
    j["employeeId"] = text(v("user_id"));
    j["employeeName"] = text(v("employee_name"));
    j["mobile"] = text(v("mobile"));
    j["role"] = "1";  // a newcomer joins as a member
    j["applyPersonName"] = text(v("employee_name"));
    j["applyPersonMobile"] = text(v("mobile"));
    j["createTime"] = records::dateTimeOrNull(v("create_time"));
    j["approveStatus"] = text(v("approve_status"));
    // Review and cancel times exclude each other: decide writes one or the other, and a pending
    // request has neither, so the client gets null for those not set.
    j["approvalTime"] = records::dateTimeOrNull(v("review_time"));
    j["cancelTime"] = records::dateTimeOrNull(v("cancel_time"));
    j["approveRemark"] = textOrNull(v("approve_remark"));
    return Reply::ok(j);
}

// The pending requests of one organisation, for its administrators; the whole list, oldest
// first, as they are worked through.
Reply pendingOf(Call& call) {
    // Runs before the query because the rows carry applicants' mobile numbers. The query then uses
    // the id from the checked membership.
    const auto org = requireAdmin(call, call.query(QStringLiteral("companyId")));
    const auto rows = call.ctx.db->all(
        QStringLiteral("SELECT j.id, j.user_id, j.create_time, u.employee_name, u.mobile, "
                       "u.head_img_url FROM join_requests j JOIN users u ON u.id = j.user_id "
                       "WHERE j.company_id = ? AND j.approve_status = '0' "
                       "ORDER BY j.create_time, j.id"),
        {org.companyId});
    Json list = Json::array();
    for (const auto& row : rows) {
        Json item;
        item["id"] = text(row.value(QStringLiteral("id")));
        item["employeeId"] = text(row.value(QStringLiteral("user_id")));
        item["employeeName"] = text(row.value(QStringLiteral("employee_name")));
        item["mobile"] = text(row.value(QStringLiteral("mobile")));
        item["headImg"] = textOrNull(row.value(QStringLiteral("head_img_url")));
        item["createTime"] = records::dateTimeOrNull(row.value(QStringLiteral("create_time")));
        list.push_back(std::move(item));
    }
    return Reply::ok(list);
}

// Members see a count too (the organisation page asks for it whoever opens it), always 0.
Reply pendingCount(Call& call) {
    const auto org =
        membership::requireMember(call, call.query(QStringLiteral("companyId")), "companyId");
    // Answers before the query instead of refusing, so the page opens without an error for
    // ordinary members.
    if (!org.isAdmin()) return Reply::ok(0);
    return Reply::ok(call.ctx.db
                         ->scalar(QStringLiteral("SELECT COUNT(*) FROM join_requests WHERE "
                                                 "company_id = ? AND approve_status = '0'"),
                                  {org.companyId})
                         .toLongLong());
}

// Every change of a request's status goes through here, whichever route carried it: the
// status sent is a wish, checked against who the caller is. "0" → "1"/"2" by an administrator
// of the organisation who is not the applicant, "0" → "8" by the applicant; nothing else.
Reply decide(Call& call, const QString& idText, const QString& wanted, const QString& remarkSent) {
    auto& db = *call.ctx.db;
    const qint64 id = requireId(idText, "id");
    // Turns away everything but the three end statuses, including 0, so a decided request can't be
    // put back to pending.
    if (wanted != kApproved && wanted != kRefused && wanted != kWithdrawn)
        refuseParam(QStringLiteral("审核状态取值无效"));
    // Trimmed before the checks, so a reason made only of spaces counts as empty and surrounding
    // spaces don't use up the limit.
    const QString remark = remarkSent.trimmed();
    const qint64 me = call.me().id;
    // Read once, so an approval's review time and the new member's entry time are identical.
    const qint64 now = call.ctx.clock->nowMs();

    // Carries the two ids out of the transaction, because the notice is sent after it and the
    // request row is local to the lambda.
    struct Outcome {
        qint64 applicantId = 0;
        qint64 companyId = 0;
    };
    // Inside, the order matters: first whether the request exists, then who the caller is, then
    // its current status, and last the remark. A caller without rights is thus refused before
    // learning whether the request was already decided.
    const Outcome done = db.transaction([&] {
        const auto request = requestById(db, id);
        if (!request) throw Refusal{kNoRequest};
        Outcome o{request->value(QStringLiteral("user_id")).toLongLong(),
                  request->value(QStringLiteral("company_id")).toLongLong()};
        // The role is looked up in the organisation the request names, not in one sent by the
        // client, so an administrator elsewhere gains nothing here.
        const auto role = membership::roleIn(db, me, o.companyId);
        const bool isApplicant = o.applicantId == me;
        const bool isAdmin = role && (*role == QLatin1String("-1") || *role == QLatin1String("0"));
        if (!isApplicant && !isAdmin) throw Refusal{kNoRequest};
        // These two rules split the statuses by caller: 8 belongs to the applicant, 1 and 2 to
        // somebody else. An administrator sending 8 stops here; an applicant sending 1 stops at
        // the next rule, even if they hold an administrator role.
        if (wanted == kWithdrawn && !isApplicant)
            throw Refusal{QStringLiteral("只能取消本人提交的申请")};
        if (wanted != kWithdrawn && isApplicant)
            throw Refusal{QStringLiteral("不能审核本人提交的申请")};

        const QString current = statusOf(*request);
        // Withdrawn has its own message so that an administrator working from an old list learns
        // why the request can't be handled.
        if (current == kWithdrawn) throw Refusal{QStringLiteral("该申请已取消")};
        if (current != kPending) throw Refusal{QStringLiteral("该申请已审核，无法再次处理")};

        // Only a refusal needs a reason. A remark sent with an approval is dropped and stored as
        // null, and a withdrawal doesn't touch the column, so the limits aren't applied to either.
        if (wanted == kRefused) {
            if (remark.isEmpty()) throw Refusal{QStringLiteral("请填写拒绝理由")};
            if (charCount(remark) > kMaxRemarkChars)
                throw Refusal{QStringLiteral("拒绝理由不能超过%1个字符").arg(kMaxRemarkChars)};
            if (hasHiddenCharacters(remark, true))
                throw Refusal{QStringLiteral("拒绝理由包含不允许的字符")};
        }

        // Guarded by the status, so a second decision on the same request changes nothing.
        const auto changed =
            wanted == kWithdrawn
                ? db.exec(QStringLiteral("UPDATE join_requests SET approve_status = '8', "
                                         "cancel_time = ? WHERE id = ? AND approve_status = '0'"),
                          {now, id})
                : db.exec(
                      QStringLiteral("UPDATE join_requests SET approve_status = ?, "
                                     "review_time = ?, reviewer_id = ?, approve_remark = ? "
                                     "WHERE id = ? AND approve_status = '0'"),
                      {wanted, now, me, wanted == kRefused ? QVariant(remark) : QVariant(), id});
        // Zero rows means the request stopped being pending after it was read above. Throwing here
        // keeps the membership insert and the notice from following a decision that didn't take
        // effect.
        if (changed.numRowsAffected() != 1)
            throw Refusal{QStringLiteral("该申请已审核，无法再次处理")};
        // In the same transaction as the status, so approval and membership stand together. Role 1
        // is fixed here and doesn't come from the client. An insert that would break a uniqueness
        // constraint is skipped instead of failing, leaving the existing row and its role alone.
        if (wanted == kApproved)
            db.exec(QStringLiteral("INSERT OR IGNORE INTO memberships (company_id, user_id, role, "
                                   "enter_time) VALUES (?, ?, '1', ?)"),
                    {o.companyId, o.applicantId, now});
        return o;
    });
    // The applicant hears about an approval or a refusal, with the last argument telling which. A
    // withdrawal is their own act and sends nothing.
    if (wanted != kWithdrawn)
        call.ctx.notifier->joinReviewed(done.applicantId, done.companyId, wanted == kApproved);
    return Reply::ok();
}

// Passes the status on unchecked apart from trimming; the rules are in decide. Despite the name,
// it also carries refusals and withdrawals.
Reply approve(Call& call) {
    return decide(call, call.query(QStringLiteral("id")),
                  call.query(QStringLiteral("approveStatus")).trimmed(),
                  call.query(QStringLiteral("approveRemark")));
}

// Differs from approve only in the parameter holding the status, so any new rule belongs in
// decide, where it covers both routes.
Reply updateStatus(Call& call) {
    return decide(call, call.query(QStringLiteral("id")),
                  call.query(QStringLiteral("status")).trimmed(),
                  call.query(QStringLiteral("approveRemark")));
}

}  // namespace

// Several of the reading routes are registered as POST, as are the ones that change data, so the
// method doesn't tell them apart. Their parameters are still read from the query, except for the
// id in the path of getById.
void registerJoinRequestRoutes(Router& r) {
    r.user(Method::Post, kTodoApp + QStringLiteral("/saveApplyInfo"), apply);
    r.user(Method::Post, kTodoApp + QStringLiteral("/todoApproveEmployee"), approve);
    r.user(Method::Post, kTodo + QStringLiteral("/updateStatus"), updateStatus);
    r.user(Method::Post, kApp + QStringLiteral("/searchSelfAllApplyEmployeeCompanyList"),
           myRequests);
    r.user(Method::Get, kApp + QStringLiteral("/getById/{id}"), detail);
    r.user(Method::Post, kApp + QStringLiteral("/getTodoEmpByComId"), pendingOf);
    r.user(Method::Post, kApp + QStringLiteral("/countNewEmployee"), pendingCount);
}
