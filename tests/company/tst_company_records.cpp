/*
 * Checks how a Company is read from JSON, written to its short cached form and compared, without a
 * server or a store. fromJson throws JsonReadError when a tested text or flag field has the wrong
 * type, but turns an unusable totalPeople into 0. toJson writes five keys, and same() and
 * sameList() go by what those keys hold, so a record read back from the cache equals the full one
 * it came from. The table tests fix how the role and business type codes are understood.
 */
#include <QTest>

#include "model/entity/company.h"

namespace {
// Dereferences the parse result without a check, so the text passed in must be valid JSON.
Json parse(const char* text) {
    return *JsonText::parse(QByteArray(text));
}
}  // namespace

class TestCompanyRecords : public QObject {
    Q_OBJECT

private slots:
    void readsTheServerRecord() {
        const Company c = Company::fromJson(parse(R"({
            "id":"10001","companyName":"岚川市江北区人民调解委员会","nickName":"江北调委会",
            "serviceAreasName":"岚川市江北区","serviceAreas":"330105","socialCreditCode":"51X",
            "companyDescription":"说明","isHideMobile":"1","businessType":"4.2","totalPeople":4,
            "role":"0","corporateName":"李静","corporatePhone":"13800000002",
            "corporateIdCard":"330","corporateIdCardExpireDate":"2030-01-01",
            "adminIsCreator":true,"adminName":"李静","adminIdCard":"331",
            "adminIdCardExpireDate":"2031-01-01","address":"滨江路","applyCount":2,
            "enterTime":"2023-03-02 10:00:00","chargeDuty":"x","adminPhone":"138"})"));
        QCOMPARE(c.id, QString("10001"));
        QCOMPARE(c.companyName, QString("岚川市江北区人民调解委员会"));
        QCOMPARE(c.nickName, QString("江北调委会"));
        QCOMPARE(c.serviceAreas, QString("330105"));
        QCOMPARE(c.isHideMobile, QString("1"));
        QCOMPARE(c.totalPeople, 4);
        QCOMPARE(c.corporateIdCardExpireDate, QString("2030-01-01"));
        QVERIFY(c.adminIsCreator);
        QCOMPARE(c.adminIdCardExpireDate, QString("2031-01-01"));
        // The type comes from businessType "4.2", the one code these tests map to a company type.
        QCOMPARE(c.companyType(), std::optional(CompanyType::peopleMediation));
        QCOMPARE(c.myJobRole(), JobRoleType::admin);

        // The cached copy keeps five keys, in this order, and reads back to the same state.
        QCOMPARE(JsonText::dump(c.toJson()),
                 QByteArray(R"({"id":"10001","companyName":"岚川市江北区人民调解委员会",)"
                            R"("nickName":"江北调委会","businessType":"4.2","role":"0"})"));
        // Reading the cached copy loses what was not written: totalPeople goes from 4 to 0 and the
        // credit code is unset, yet same() still holds.
        const Company back = Company::fromJson(c.toJson());
        QVERIFY(Company::same(back, c));
        QCOMPARE(back.totalPeople, 0);
        QVERIFY(!back.socialCreditCode);
    }

    void defaultsWhenAbsent() {
        // The id is the only field a record must have. An explicit null, as for role, and a
        // missing key both read as unset.
        const Company c = Company::fromJson(parse(R"({"id":"7","role":null})"));
        QVERIFY(!c.companyName && !c.role && !c.businessType);
        QCOMPARE(c.totalPeople, 0);
        QVERIFY(!c.adminIsCreator);
        // An unset role counts as ordinary staff, so a record without one never gives
        // administrator rights.
        QCOMPARE(c.myJobRole(), JobRoleType::staff);
        QVERIFY(!c.companyType());
        // Unset fields are written as null and not left out, so the cached form has its five keys
        // for any record.
        QCOMPARE(
            JsonText::dump(c.toJson()),
            QByteArray(
                R"({"id":"7","companyName":null,"nickName":null,"businessType":null,"role":null})"));
    }

    void rejectsWrongTypes_data() {
        // Each row has a single thing wrong, so the exception can be put down to that field.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no id") << QByteArray(R"({"companyName":"a"})");
        QTest::newRow("numeric id") << QByteArray(R"({"id":10001})");
        // A number is refused even where its digits form a known code: 0 is not taken for "0",
        // which would mean administrator.
        QTest::newRow("numeric role") << QByteArray(R"({"id":"1","role":0})");
        QTest::newRow("numeric businessType") << QByteArray(R"({"id":"1","businessType":4.2})");
        QTest::newRow("object name") << QByteArray(R"({"id":"1","companyName":{}})");
        // The flag must be a JSON boolean; the text "true" is not converted.
        QTest::newRow("text flag") << QByteArray(R"({"id":"1","adminIsCreator":"true"})");
        QTest::newRow("not an object") << QByteArray(R"(["1"])");
    }
    void rejectsWrongTypes() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Company::fromJson(*JsonText::parse(json)));
    }

    void listRejectsWhatIsNotAList() {
        // An empty array is a valid empty list, while null is an error and not another way to say
        // empty. One bad element, here the numeric id in second place, rejects the whole list.
        QCOMPARE(Company::listFromJson(parse("[]")).size(), 0);
        QCOMPARE(Company::listFromJson(parse(R"([{"id":"1"},{"id":"2"}])")).size(), 2);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Company::listFromJson(parse("null")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Company::listFromJson(parse(R"({"id":"1"})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 Company::listFromJson(parse(R"([{"id":"1"},{"id":2}])")));
    }

    void memberCount_data() {
        // The value is raw JSON pasted into the record, which is why the text rows have quotes of
        // their own inside the raw string.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("number") << QByteArray("12") << 12;
        QTest::newRow("numeric text") << QByteArray(R"("12")") << 12;
        QTest::newRow("integral real") << QByteArray("12.0") << 12;
        // A fraction is not cut down to 1; it counts as unusable and gives 0, while 12.0 is
        // accepted as 12.
        QTest::newRow("fraction") << QByteArray("1.5") << 0;
        QTest::newRow("words") << QByteArray(R"("十二")") << 0;
        QTest::newRow("empty text") << QByteArray(R"("")") << 0;
        QTest::newRow("null") << QByteArray("null") << 0;
        QTest::newRow("boolean") << QByteArray("true") << 0;
        // The value is above 2147483647, the largest 32-bit int, and must give 0 rather than a
        // wrapped number.
        QTest::newRow("too large") << QByteArray("99999999999") << 0;
    }
    void memberCount() {
        QFETCH(QByteArray, value);
        QFETCH(int, count);
        const Company c =
            Company::fromJson(*JsonText::parse(R"({"id":"1","totalPeople":)" + value + "}"));
        QCOMPARE(c.totalPeople, count);
    }

    void roles_data() {
        // Roles are matched as exact text. " 0" is not trimmed to the administrator code, and like
        // the unknown "9" it falls back to staff with an empty label.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<JobRoleType>("role");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("isStaff");
        QTest::newRow("super administrator")
            << QByteArray(R"({"id":"1","role":"-1"})") << JobRoleType::superAdmin
            << QString("超级管理员") << false;
        QTest::newRow("administrator") << QByteArray(R"({"id":"1","role":"0"})")
                                       << JobRoleType::admin << QString("管理员") << false;
        QTest::newRow("member") << QByteArray(R"({"id":"1","role":"1"})") << JobRoleType::staff
                                << QString() << true;
        QTest::newRow("unknown code")
            << QByteArray(R"({"id":"1","role":"9"})") << JobRoleType::staff << QString() << true;
        QTest::newRow("padded code")
            << QByteArray(R"({"id":"1","role":" 0"})") << JobRoleType::staff << QString() << true;
        QTest::newRow("no role") << QByteArray(R"({"id":"1"})") << JobRoleType::staff << QString()
                                 << true;
    }
    void roles() {
        QFETCH(QByteArray, json);
        QFETCH(JobRoleType, role);
        QFETCH(QString, label);
        QFETCH(bool, isStaff);
        const Company c = Company::fromJson(*JsonText::parse(json));
        QCOMPARE(c.myJobRole(), role);
        QCOMPARE(c.roleLabel(), label);
        // The label must be the same whether asked of the record or looked up from the bare code.
        QCOMPARE(JobRole::labelOfCode(c.role), label);
        QCOMPARE(c.isStaff(), isStaff);
    }

    void businessType_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("peopleMediation");
        QTest::newRow("4.2") << QByteArray(R"({"id":"1","businessType":"4.2"})") << true;
        // Equal to 4.2 as a number but not as text, so it does not match: the code is compared as
        // a string.
        QTest::newRow("4.20") << QByteArray(R"({"id":"1","businessType":"4.20"})") << false;
        QTest::newRow("other") << QByteArray(R"({"id":"1","businessType":"3"})") << false;
        QTest::newRow("absent") << QByteArray(R"({"id":"1"})") << false;
    }
    void businessType() {
        QFETCH(QByteArray, json);
        QFETCH(bool, peopleMediation);
        const Company c = Company::fromJson(*JsonText::parse(json));
        QCOMPARE(c.isPeopleMediation(), peopleMediation);
        // Other codes give no company type at all, so callers must expect an empty optional.
        QCOMPARE(c.companyType().has_value(), peopleMediation);
    }

    // Equality looks at the cached form only: other fields do not make two records differ.
    void equality() {
        const Company a =
            Company::fromJson(parse(R"({"id":"1","companyName":"甲","totalPeople":3})"));
        const Company b =
            Company::fromJson(parse(R"({"id":"1","companyName":"甲","totalPeople":9})"));
        const Company renamed = Company::fromJson(parse(R"({"id":"1","companyName":"乙"})"));
        // The role differs as unset against "1". Both read as staff, but equality compares the
        // stored code, so the records differ.
        const Company demoted =
            Company::fromJson(parse(R"({"id":"1","companyName":"甲","role":"1"})"));
        QVERIFY(Company::same(a, b));
        QVERIFY(!Company::same(a, renamed));
        QVERIFY(!Company::same(a, demoted));
        // Two absent records are equal, and an absent one never equals a present one, so the
        // selection can be compared before anything is chosen.
        QVERIFY(Company::same(std::nullopt, std::nullopt));
        QVERIFY(!Company::same(a, std::nullopt));
        QVERIFY(Company::sameList({a}, {b}));
        QVERIFY(!Company::sameList({a}, {a, b}));
        // Lists are compared position by position: the same two records in another order count as
        // a changed list.
        QVERIFY(!Company::sameList({a, renamed}, {renamed, a}));
        QVERIFY(Company::sameList({}, {}));
    }
};

// Nothing here waits for a signal or a reply; the macro only supplies a main that needs no
// display.
QTEST_GUILESS_MAIN(TestCompanyRecords)
#include "tst_company_records.moc"
