/*
 * Exercises listing, binding and unbinding bank cards, plus the bank catalogue, through HTTP-style
 * calls made as one of two users. QTest runs init() and cleanup() around each test function and
 * each data row, so a card bound or removed in one row is gone before the next. Effects are judged
 * by reading the card list again, and the second user's list is read too where ownership matters.
 * The rows of add_data() state just their difference from form(), which add() merges into a valid
 * body before posting.
 */
#include "api_probe.h"
#include "test_platform.h"

#include <QJsonArray>
#include <QTest>

// Bank cards against the demo data: 周明远 (13800000001) has personal cards 893001 (中国工商银行)
// and 893002 (中国建设银行) and organisation card 893003; 李静 (13800000002) has none.
namespace {
const QString kOwner = QStringLiteral("13800000001");
const QString kOther = QStringLiteral("13800000002");

const QString kList = QStringLiteral("/api/user-service/bankCard/getBankCard");
const QString kAdd = QStringLiteral("/api/user-service/bankCard/addBankCard");
const QString kCancel = QStringLiteral("/api/user-service/bankCard/cancelBankCard/");
const QString kBanks = QStringLiteral("/api/transfer-service/bankInfo/all");

const QString kNoCard = QStringLiteral("银行卡不存在");
const QString kOwnerCardNo = QStringLiteral("6222023305100688");

// What the add form sends: a valid 招商银行 card in 望海市, 东川省, the number grouped by four.
QJsonObject form() {
    // The number passes the Luhn check, its digit sum being 60, so a row that leaves it alone can
    // be refused only for the field it changes. The spaces belong to the case: add() strips them
    // before searching the list.
    return {
        {"type", "1"},
        {"bankAccountName", "周明远"},
        {"bankId", "308"},
        {"bankName", "招商银行"},
        {"openBank", "望海中山路支行"},
        {"bankCardNo", "6225 8833 0512 0045"},
        {"province", "东川省"},
        {"provinceId", "330000"},
        {"city", "望海市"},
        {"cityId", "330200"},
        {"idCard", ""},
        {"mobile", ""},
        {"msgId", QJsonValue::Null},
        {"msgCode", QJsonValue::Null},
        {"isDefault", false},
    };
}

QString s(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}
}  // namespace

class TstBankCards : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    QJsonArray cards(const QString& phone) {
        const auto r = p->as(phone).get(kList);
        // QCOMPARE leaves the enclosing function with a bare return, which a function returning
        // QJsonArray cannot contain. Inside the lambda it records the failure, and cards() then
        // carries on with whatever data came back.
        [&] { QCOMPARE(r.code(), 200); }();
        return r.data().toArray();
    }
    // Keeps the order of the list, so comparing the result with a literal list checks the
    // platform's ordering as well as the ids.
    QStringList cardIds(const QString& phone) {
        QStringList ids;
        for (const auto& c : cards(phone)) ids << s(c.toObject(), "id");
        return ids;
    }
    // The match is exact, so the number must be passed without spaces. With no match the empty
    // object makes the caller's field comparisons fail.
    QJsonObject cardNumbered(const QString& phone, const QString& no) {
        for (const auto& c : cards(phone))
            if (s(c.toObject(), "bankCardNo") == no) return c.toObject();
        return {};
    }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        // A failure here stops QTest from running the test function, so no test starts on a
        // platform that did not come up.
        QVERIFY(p->ok());
    }
    void cleanup() { p.reset(); }

    void demoCardsAndKeys() {
        const QJsonArray mine = cards(kOwner);
        QCOMPARE(cardIds(kOwner), (QStringList{"893001", "893002", "893003"}));
        for (const auto& v : mine) {
            const QJsonObject c = v.toObject();
            // Presence is tested apart from value because some of these fields may be null, as
            // companyId is on a personal card.
            for (const char* key : {"id", "type", "employeeId", "bankAccountName", "bankName",
                                    "bankCardNo", "mobile", "companyId", "companyName"})
                QVERIFY2(c.contains(QLatin1String(key)), key);
            QVERIFY(c.value(u"isDefault").isBool());
            QCOMPARE(s(c, "employeeId"), QStringLiteral("20001"));
        }
        const QJsonObject first = mine.at(0).toObject();
        QCOMPARE(s(first, "type"), QStringLiteral("1"));
        QCOMPARE(s(first, "bankName"), QStringLiteral("中国工商银行"));
        QCOMPARE(s(first, "bankCardNo"), kOwnerCardNo);
        // A missing key yields an undefined value, for which isNull() is false, so this demands an
        // explicit null.
        QVERIFY(first.value(u"companyId").isNull());
        // The organisation card the client drops carries its organisation.
        const QJsonObject organisation = mine.at(2).toObject();
        QVERIFY(s(organisation, "type") != u"1");
        QCOMPARE(s(organisation, "companyId"), QStringLiteral("10001"));
        QCOMPARE(s(organisation, "companyName"), QStringLiteral("岚川市江北区人民调解委员会"));
        QVERIFY(cards(kOther).isEmpty());

        // Asked as the user without cards, which shows that the catalogue does not depend on
        // having one.
        const auto banks = p->as(kOther).get(kBanks).data().toArray();
        QVERIFY(banks.size() > 1);
        // Comparing whole objects also rejects any extra field in a bank entry.
        QCOMPARE(banks.at(0).toObject(),
                 (QJsonObject{{"bankCodeId", "102"}, {"bankName", "中国工商银行"}}));
        for (const auto& b : banks) {
            QVERIFY(!s(b.toObject(), "bankCodeId").isEmpty());
            QVERIFY(!s(b.toObject(), "bankName").isEmpty());
        }
    }

    // Each row changes the valid form; an empty refusal means the card is bound.
    void add_data() {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("valid") << kOwner << QJsonObject{} << QString();
        QTest::newRow("owner taken from the token, not the body")
            << kOwner << QJsonObject{{"employeeId", "20002"}} << QString();
        // Uniqueness is per user: this number is already bound to the owner, yet another user may
        // bind it. The "duplicate" row shows the refusal when the user is the same.
        QTest::newRow("same number, another user")
            << kOther << QJsonObject{{"bankCardNo", kOwnerCardNo}} << QString();
        // Blanks count as missing, so a check for an empty string alone would let this row
        // through.
        QTest::newRow("holder missing")
            << kOwner << QJsonObject{{"bankAccountName", "  "}} << QStringLiteral("请输入开户名");
        QTest::newRow("number missing")
            << kOwner << QJsonObject{{"bankCardNo", " "}} << QStringLiteral("请输入银行卡号");
        // The last digit goes from 5 to 6, which lifts the Luhn sum from 60 to 61, no longer a
        // multiple of ten. Length and characters stay valid, so just the checksum can refuse it.
        QTest::newRow("Luhn failure") << kOwner << QJsonObject{{"bankCardNo", "6225883305120046"}}
                                      << QStringLiteral("银行卡号不正确");
        // Eleven digits, one below the lower limit of 12; the next row has twenty, one above the
        // upper limit of 19.
        QTest::newRow("too short") << kOwner << QJsonObject{{"bankCardNo", "62258833051"}}
                                   << QStringLiteral("银行卡号应为12至19位数字");
        QTest::newRow("too long") << kOwner << QJsonObject{{"bankCardNo", "62258833051200451234"}}
                                  << QStringLiteral("银行卡号应为12至19位数字");
        QTest::newRow("letters") << kOwner << QJsonObject{{"bankCardNo", "6225A83305120045"}}
                                 << QStringLiteral("银行卡号应为12至19位数字");
        QTest::newRow("no bank") << kOwner << QJsonObject{{"bankId", ""}}
                                 << QStringLiteral("请选择开户行");
        QTest::newRow("unknown bank")
            << kOwner << QJsonObject{{"bankId", "999"}} << QStringLiteral("开户行不存在");
        QTest::newRow("branch missing")
            << kOwner << QJsonObject{{"openBank", ""}} << QStringLiteral("请输入开户行支行名称");
        // The province and city names stay in the body, so this also shows that names do not stand
        // in for the ids.
        QTest::newRow("no location") << kOwner << QJsonObject{{"provinceId", ""}, {"cityId", ""}}
                                     << QStringLiteral("请选择开户行支行所在地");
        QTest::newRow("city not in the province") << kOwner << QJsonObject{{"provinceId", "320000"}}
                                                  << QStringLiteral("开户行支行所在地不正确");
        QTest::newRow("county as the city") << kOwner << QJsonObject{{"cityId", "330105"}}
                                            << QStringLiteral("开户行支行所在地不正确");
        QTest::newRow("unknown province") << kOwner << QJsonObject{{"provinceId", "990000"}}
                                          << QStringLiteral("开户行支行所在地不正确");
        QTest::newRow("organisation card")
            << kOwner << QJsonObject{{"type", "2"}} << QStringLiteral("仅支持添加个人账户");
        // The listed number has no spaces while this one is grouped by four, so the platform must
        // strip the spaces before it looks for a duplicate.
        QTest::newRow("duplicate") << kOwner << QJsonObject{{"bankCardNo", "6222 0233 0510 0688"}}
                                   << QStringLiteral("该银行卡已绑定");
    }
    void add() {
        QFETCH(QString, actor);
        QFETCH(QJsonObject, change);
        QFETCH(QString, refusal);
        QJsonObject body = form();
        // insert() replaces a field the form already has and adds one it lacks, such as
        // employeeId.
        for (auto it = change.begin(); it != change.end(); ++it) body.insert(it.key(), it.value());
        const QString other = actor == kOwner ? kOther : kOwner;
        const int before = cards(actor).size();
        const int othersBefore = cards(other).size();

        const auto r = p->as(actor).postJson(kAdd, body);
        if (!refusal.isEmpty()) {
            QCOMPARE(r.msg(), refusal);
            QCOMPARE(cards(actor).size(), before);
        } else {
            // Passing the platform's message along makes an unexpected refusal readable in the
            // test log.
            QVERIFY2(r.code() == 200, qPrintable(r.msg()));
            QCOMPARE(cards(actor).size(), before + 1);
            // The list returns the bare number: "6225 8833 0512 0045" is posted and
            // "6225883305120045" is looked up.
            QString no = s(body, "bankCardNo");
            no.remove(u' ');
            const QJsonObject c = cardNumbered(actor, no);
            QCOMPARE(s(c, "type"), QStringLiteral("1"));
            QCOMPARE(s(c, "bankAccountName"), s(body, "bankAccountName"));
            QCOMPARE(s(c, "bankName"), QStringLiteral("招商银行"));
            QCOMPARE(s(c, "city"), QStringLiteral("望海市"));
            QVERIFY(c.value(u"companyId").isNull());
        }
        // Runs after both outcomes, so neither a refusal nor a binding may touch the other user's
        // cards.
        QCOMPARE(cards(other).size(), othersBefore);
    }

    void ownership_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("another user's card") << QStringLiteral("893001");
        QTest::newRow("unknown id") << QStringLiteral("899999");
        // Read as a number this would be 893001, an existing card, so the id has to be checked as
        // text.
        QTest::newRow("malformed id") << QStringLiteral("0893001");
    }
    void ownership() {
        QFETCH(QString, id);
        // The three rows expect one and the same message, so the answer does not reveal whether a
        // card exists under someone else.
        QCOMPARE(p->as(kOther).get(kCancel + id).msg(), kNoCard);
        QCOMPARE(cardIds(kOwner).size(), 3);
        QVERIFY(cards(kOther).isEmpty());
    }

    void removal() {
        QCOMPARE(p->as(kOwner).get(kCancel + QStringLiteral("893002")).code(), 200);
        QCOMPARE(cardIds(kOwner), (QStringList{"893001", "893003"}));
        // A repeated removal is answered like an unknown id, not as a second success.
        QCOMPARE(p->as(kOwner).get(kCancel + QStringLiteral("893002")).msg(), kNoCard);
        // Unbound, the number may be bound again.
        QJsonObject body = form();
        body.insert(u"bankCardNo", QStringLiteral("6217003305123456786"));
        QCOMPARE(p->as(kOwner).postJson(kAdd, body).code(), 200);
        // Two cards were left after the removal, and the new binding brings the count back to
        // three.
        QCOMPARE(cardIds(kOwner).size(), 3);
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstBankCards)
#include "tst_bank_cards.moc"
