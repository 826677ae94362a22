#include "core/seed.h"

#include "core/database.h"
#include "http/json.h"

#include <QDateTime>

// The demo world, in one place. Later route families add their own tables' rows here.
namespace seed {

namespace {

// Seed times are fixed so that every fresh database is the same.
qint64 at(const char* localDateTime) {
    return QDateTime::fromString(QString::fromLatin1(localDateTime),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toMSecsSinceEpoch();
}

struct User {
    qint64 id;
    const char* mobile;
    const char* name;
    const char* realName;  // is_real_name
    const char* idCard;
    const char* practiceYear;
    const char* description;
};

const User kUsers[] = {
    {20001, "13800000001", "周明远", "1", "110101198805061234", "6",
     "从事基层调解工作六年，擅长金融借贷纠纷。"},
    {20002, "13800000002", "李静", "1", "110101199002143321", "4", "社区调解员。"},
    {20003, "13800000003", "王海涛", "0", nullptr, "2", nullptr},
    {20004, "13800000004", "赵雪", "0", nullptr, "1", nullptr},
    {20005, "13800000005", "何婷", "0", nullptr, nullptr, nullptr},
    {20006, "13800000006", "陈雨", "1", "320501198711203456", "9", "清河县调委会主任。"},
    {20007, "13800000007", "吴波", "0", nullptr, "3", nullptr},
    {20008, "13800000008", "孙立", "1", "110101198503307788", "12", nullptr},
};

struct Company {
    qint64 id;
    const char* name;
    const char* nick;
    const char* areas;
    const char* areasName;
    const char* creditCode;
    const char* description;
    const char* corporateName;
    const char* corporatePhone;
    const char* address;
};

const Company kCompanies[] = {
    {10001, "岚川市江北区人民调解委员会", "江北调委会", "330105", "岚川市江北区",
     "51330105MJ0000101X", "面向江北区居民和企业的人民调解组织。", "李静", "13800000002",
     "岚川市江北区滨江路88号"},
    {10002, "岚川市金融纠纷人民调解中心", "金融调解中心", "330100", "岚川市", "51330100MJ0000202Y",
     "专门调解金融借贷、信用卡纠纷。", "孙立", "13800000008", "岚川市中山北路210号"},
    {10003, "清河县人民调解委员会", "清河调委会", "320501", "清河县", "51320501MJ0000303Z",
     "清河县县级人民调解组织。", "陈雨", "13800000006", "清河县人民路1号"},
};

struct Membership {
    qint64 company;
    qint64 user;
    const char* role;
    const char* since;
};

const Membership kMemberships[] = {
    {10001, 20002, "-1", "2023-03-01 09:00:00"}, {10001, 20001, "0", "2023-03-02 10:00:00"},
    {10001, 20003, "1", "2023-05-10 14:00:00"},  {10001, 20004, "1", "2023-08-21 09:30:00"},
    {10002, 20008, "-1", "2022-11-15 09:00:00"}, {10002, 20001, "1", "2023-09-01 09:00:00"},
    {10002, 20002, "1", "2023-09-05 09:00:00"},  {10003, 20006, "-1", "2022-06-01 09:00:00"},
    {10003, 20007, "1", "2022-07-01 09:00:00"},
};

struct Message {
    qint64 receiver;
    const char* command;
    const char* title;
    Json content;
    bool read;
    const char* at;
};

void insertUsers(Database& db, qint64 created) {
    for (const auto& u : kUsers)
        db.exec(QStringLiteral("INSERT INTO users (id, mobile, employee_name, is_real_name, "
                               "id_card, practice_year, description, service_areas, "
                               "service_areas_name, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, "
                               "'330105', '岚川市江北区', ?)"),
                {u.id, QString::fromUtf8(u.mobile), QString::fromUtf8(u.name),
                 QString::fromUtf8(u.realName),
                 u.idCard ? QVariant(QString::fromUtf8(u.idCard)) : QVariant(),
                 u.practiceYear ? QVariant(QString::fromUtf8(u.practiceYear)) : QVariant(),
                 u.description ? QVariant(QString::fromUtf8(u.description)) : QVariant(), created});
    db.exec(QStringLiteral("UPDATE users SET id_card_expire_date = '2038-05-06' WHERE id = 20001"));
}

void insertCompanies(Database& db, qint64 created) {
    for (const auto& c : kCompanies)
        db.exec(
            QStringLiteral("INSERT INTO companies (id, company_name, nick_name, "
                           "service_areas, service_areas_name, social_credit_code, "
                           "company_description, corporate_name, corporate_phone, address, "
                           "admin_is_creator, admin_name, admin_phone, create_time) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
            {c.id, QString::fromUtf8(c.name), QString::fromUtf8(c.nick), QString::fromUtf8(c.areas),
             QString::fromUtf8(c.areasName), QString::fromUtf8(c.creditCode),
             QString::fromUtf8(c.description), QString::fromUtf8(c.corporateName),
             QString::fromUtf8(c.corporatePhone), QString::fromUtf8(c.address),
             QString::fromUtf8(c.corporateName), QString::fromUtf8(c.corporatePhone), created});
    for (const auto& m : kMemberships)
        db.exec(QStringLiteral("INSERT INTO memberships (company_id, user_id, role, enter_time) "
                               "VALUES (?, ?, ?, ?)"),
                {m.company, m.user, QString::fromUtf8(m.role), at(m.since)});
    // 何婷 waits for the demo administrator's review.
    db.exec(QStringLiteral("INSERT INTO join_requests (id, company_id, user_id, approve_status, "
                           "create_time) VALUES (30001, 10001, 20005, '0', ?)"),
            {at("2024-06-11 16:20:00")});
}

void insertCertifications(Database& db) {
    db.exec(QStringLiteral(
                "INSERT INTO certifications (id, user_id, status, lawyer_co_name, type, "
                "certificate_id, author_name, author_time, card_no, expire_date, cert_status, "
                "cert_no, approve_time, create_time) VALUES (40001, 20001, '2', ?, '人民调解员', "
                "'TJY-330105-2018-0042', '岚川市司法局', '2018-04-20', '110101198805061234', "
                "'2038-05-06', '1', 'KM-2023-000128', '2023-03-10 15:00:00', ?)"),
            {QStringLiteral("岚川市江北区人民调解委员会"), at("2023-03-08 10:00:00")});
}

void insertMessages(Database& db) {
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
        const qint64 t = at(m.at);
        db.exec(QStringLiteral("INSERT INTO msg_records (receiver_id, app_name, title, content, "
                               "command, sender_name, read_flag, create_time, modify_time) "
                               "VALUES (?, 'ospreydesk', ?, ?, ?, '系统', ?, ?, ?)"),
                {m.receiver, QString::fromUtf8(m.title), qstr(m.content.dump()),
                 QString::fromUtf8(m.command), m.read ? QStringLiteral("1") : QStringLiteral("0"),
                 t, t});
    }
}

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

bool ensureDemoData(Database& db) {
    if (db.one(QStringLiteral("SELECT value FROM meta WHERE key = 'seeded'"))) return false;
    db.transaction([&] {
        const qint64 created = at("2023-03-01 09:00:00");
        insertUsers(db, created);
        insertCompanies(db, created);
        insertCertifications(db);
        insertMessages(db);
        insertVersions(db);
        db.exec(QStringLiteral("INSERT INTO meta (key, value) VALUES ('seeded', '1')"));
    });
    return true;
}

void reset(Database& db) {
    db.transaction([&] {
        // Children before parents, for the foreign keys.
        for (const char* table : {"sessions", "devices", "captchas", "sms_codes", "join_requests",
                                  "memberships", "certifications", "msg_records", "files",
                                  "app_versions", "companies", "users", "meta"})
            db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    });
    ensureDemoData(db);
}

}  // namespace seed
