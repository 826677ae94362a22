/*
 * Lets a signed-in user list, add and remove bank cards, and lists the banks to choose from. add()
 * checks the form field by field and throws Refusal at the first problem, so nothing is written
 * until the whole form has passed. It stores ids for the bank and the areas; list() joins their
 * names back in and card() turns the joined row into JSON. Reads and deletions of cards are tied
 * to the caller's id.
 */
#include "core/clock.h"
#include "core/database.h"
#include "routes/route_families.h"

#include <QRegularExpression>

namespace {

const QString kBase = QStringLiteral("/api/user-service/bankCard");
const QString kBanks = QStringLiteral("/api/transfer-service/bankInfo");
const QString kNoCard = QStringLiteral("银行卡不存在");
const QString kPersonal = QStringLiteral("1");

constexpr qsizetype kMaxTextChars = 30;

// Levels of the area table, as the branch location picker offers them.
constexpr int kProvince = 1;
constexpr int kCity = 2;

// Checks the Luhn checksum from the right, doubling every second digit and taking 9 off a result
// above 9. For "59": 9 stays, 5 becomes 10 and then 1, the sum is 10 and the number passes. "58"
// sums to 9 and fails. Expects digits only, which cardNumber() makes sure of first.
bool passesLuhn(const QString& digits) {
    int sum = 0;
    bool doubled = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits.at(i).digitValue();
        if (doubled) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        sum += d;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

// Returns the trimmed text, so the length limit does not count outer spaces. The title goes into
// the messages about length and characters; an empty or absent field gets the caller's own
// message.
QString requiredText(const Json& b, const char* key, const QString& title, const QString& missing) {
    const QString v = body::optText(b, key).trimmed();
    if (v.isEmpty()) throw Refusal{missing};
    if (charCount(v) > kMaxTextChars)
        throw Refusal{QStringLiteral("%1不能超过%2个字符").arg(title).arg(kMaxTextChars)};
    if (hasHiddenCharacters(v)) throw Refusal{title + QStringLiteral("包含不允许的字符")};
    return v;
}

// The number as the form sends it, grouping spaces and all.
QString cardNumber(const Json& b) {
    QString no = body::optText(b, "bankCardNo");
    // Removes the spaces inside too: "6222 0212" becomes "62220212". That form is stored, so the
    // duplicate check in add() does not depend on grouping.
    no.remove(u' ');
    if (no.isEmpty()) throw Refusal{QStringLiteral("请输入银行卡号")};
    // [0-9] keeps out digits of other scripts, which digitValue() would accept.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{12,19}$"));
    if (!digits.match(no).hasMatch()) throw Refusal{QStringLiteral("银行卡号应为12至19位数字")};
    if (!passesLuhn(no)) throw Refusal{QStringLiteral("银行卡号不正确")};
    return no;
}

// The level is part of the lookup, so a city's id is not found when a province is asked for.
std::optional<Row> area(Database& db, const QString& id, int level) {
    return db.one(
        QStringLiteral("SELECT id, parent_id, name FROM areas WHERE id = ? AND level = ?"),
        {id, level});
}

// Needs a row from the query in list(): bank_name, province, city and company_name come from its
// joins, not from bank_cards.
Json card(const Row& r) {
    Json j;
    j["id"] = utf8(r.value(QStringLiteral("id")).toString());
    j["type"] = text(r.value(QStringLiteral("type")));
    j["employeeId"] = utf8(r.value(QStringLiteral("owner_id")).toString());
    j["bankAccountName"] = text(r.value(QStringLiteral("bank_account_name")));
    j["bankName"] = text(r.value(QStringLiteral("bank_name")));
    j["bankCardNo"] = text(r.value(QStringLiteral("card_no")));
    j["mobile"] = textOrNull(r.value(QStringLiteral("mobile")));
    const QVariant company = r.value(QStringLiteral("company_id"));
    // A personal card has no organisation and gets JSON null here.
    j["companyId"] = company.isNull() ? Json() : Json(utf8(company.toString()));
    j["companyName"] = textOrNull(r.value(QStringLiteral("company_name")));
    j["isDefault"] = r.value(QStringLiteral("is_default")).toInt() != 0;
    // Where the branch is, as the add form sent it.
    j["bankId"] = text(r.value(QStringLiteral("bank_code_id")));
    j["openBank"] = text(r.value(QStringLiteral("open_bank")));
    j["provinceId"] = text(r.value(QStringLiteral("province_id")));
    j["province"] = text(r.value(QStringLiteral("province")));
    j["cityId"] = text(r.value(QStringLiteral("city_id")));
    j["city"] = text(r.value(QStringLiteral("city")));
    return j;
}

// Organisation cards too: the client drops them itself.
Reply list(Call& call) {
    Json cards = Json::array();
    // The bank and both areas are inner joins, so a card shows up only while those rows exist. The
    // company is a left join, because personal cards have none and would otherwise vanish.
    for (const Row& r : call.ctx.db->all(
             QStringLiteral("SELECT c.*, b.name AS bank_name, co.company_name, p.name AS province, "
                            "ci.name AS city FROM bank_cards c "
                            "JOIN banks b ON b.code_id = c.bank_code_id "
                            "JOIN areas p ON p.id = c.province_id "
                            "JOIN areas ci ON ci.id = c.city_id "
                            "LEFT JOIN companies co ON co.id = c.company_id "
                            "WHERE c.owner_id = ? ORDER BY c.id"),
             {call.me().id}))
        cards.push_back(card(r));
    return Reply::ok(cards);
}

// Always a personal card of the caller; names of the bank and the areas are ours, not the
// ones sent.
Reply add(Call& call) {
    const Json& b = call.jsonBody();
    auto& db = *call.ctx.db;
    if (body::optText(b, "type").trimmed() != kPersonal)
        throw Refusal{QStringLiteral("仅支持添加个人账户")};
    const QString holder = requiredText(b, "bankAccountName", QStringLiteral("开户名"),
                                        QStringLiteral("请输入开户名"));
    const QString no = cardNumber(b);
    const QString bankId = body::optText(b, "bankId").trimmed();
    if (bankId.isEmpty()) throw Refusal{QStringLiteral("请选择开户行")};
    // The bank must be one of ours, since list() joins on it to show the card.
    if (!db.one(QStringLiteral("SELECT code_id FROM banks WHERE code_id = ?"), {bankId}))
        throw Refusal{QStringLiteral("开户行不存在")};
    const QString branch = requiredText(b, "openBank", QStringLiteral("开户行支行名称"),
                                        QStringLiteral("请输入开户行支行名称"));
    const QString provinceId = body::optText(b, "provinceId").trimmed();
    const QString cityId = body::optText(b, "cityId").trimmed();
    if (provinceId.isEmpty() || cityId.isEmpty())
        throw Refusal{QStringLiteral("请选择开户行支行所在地")};
    // Both ids must exist at their own level and the city must lie in that province; two valid ids
    // that do not belong together are refused. The test for a missing city comes before its parent
    // is read.
    const auto city = area(db, cityId, kCity);
    if (!area(db, provinceId, kProvince) || !city ||
        city->value(QStringLiteral("parent_id")).toString() != provinceId)
        throw Refusal{QStringLiteral("开户行支行所在地不正确")};
    // The phone is optional: an empty one skips the format check and is stored as null.
    const QString mobile = body::optText(b, "mobile").trimmed();
    static const QRegularExpression phone(QStringLiteral("^1[0-9]{10}$"));
    if (!mobile.isEmpty() && !phone.match(mobile).hasMatch())
        throw Refusal{QStringLiteral("预留手机号格式不正确")};

    // Looks only at the caller's own cards, so the same number under another user does not stand
    // in the way.
    if (db.one(QStringLiteral("SELECT id FROM bank_cards WHERE owner_id = ? AND card_no = ?"),
               {call.me().id, no}))
        throw Refusal{QStringLiteral("该银行卡已绑定")};
    // company_id and is_default are not set here and take the table's defaults.
    db.insert(QStringLiteral("INSERT INTO bank_cards (owner_id, type, bank_account_name, "
                             "bank_code_id, open_bank, card_no, province_id, city_id, mobile, "
                             "create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {call.me().id, kPersonal, holder, bankId, branch, no, provinceId, cityId,
               mobile.isEmpty() ? QVariant() : QVariant(mobile), call.ctx.clock->nowMs()});
    return Reply::ok();
}

// Another user's card names nothing the caller has.
Reply cancel(Call& call) {
    const auto id = strictId(call.args.value(0));
    auto& db = *call.ctx.db;
    // A malformed id, an unknown card and another user's card all get the same answer, so the
    // reply does not tell which ids exist.
    if (!id || !db.one(QStringLiteral("SELECT id FROM bank_cards WHERE id = ? AND owner_id = ?"),
                       {*id, call.me().id}))
        throw Refusal{kNoCard};
    // Deletes by id alone; the owner was checked in the query above, which has to stay in front of
    // it.
    db.exec(QStringLiteral("DELETE FROM bank_cards WHERE id = ?"), {*id});
    return Reply::ok();
}

Reply banks(Call& call) {
    Json list = Json::array();
    for (const Row& r :
         call.ctx.db->all(QStringLiteral("SELECT code_id, name FROM banks ORDER BY sort")))
        list.push_back({{"bankCodeId", text(r.value(QStringLiteral("code_id")))},
                        {"bankName", text(r.value(QStringLiteral("name")))}});
    return Reply::ok(list);
}

}  // namespace

// Registered through user(), because the card handlers read call.me() and need a signed-in caller.
void registerBankCardRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getBankCard"), list);
    r.user(Method::Post, kBase + QStringLiteral("/addBankCard"), add);
    r.user(Method::Get, kBase + QStringLiteral("/cancelBankCard/{id}"), cancel);
    r.user(Method::Get, kBanks + QStringLiteral("/all"), banks);
}
