/*
 * Turns case JSON into records and list conditions into request bodies, and compares the results
 * with fixed expectations, all in memory with no platform running. The functions ending in _data
 * supply table rows to the test of the same name, which runs once per row. The remaining tests
 * build their own input, so no test depends on another having run first.
 */
#include <QTest>

#include "model/entity/case_status.h"
#include "model/entity/external_mediation_info.h"
#include "net/service/mediate_service.h"

namespace {
// Built through Company::fromJson, so the values given here are the ones the request bodies must
// repeat: 10001 comes back as lawyerCoId and the name as lawyerCoName.
Company company(const char* role) {
    return Company::fromJson(Json{
        {"id", "10001"}, {"companyName", "江北调委会"}, {"role", role}, {"businessType", "4.2"}});
}
}  // namespace

// Case records, their wording and the request bodies of the case lists.
class TestCaseRecords : public QObject {
    Q_OBJECT
private slots:
    // hasCode tells whether the status read from the code can be turned back into one.
    void mediationStatus_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("hasCode");
        QTest::newRow("381") << "381"
                             << "达成还款协议" << true;
        QTest::newRow("383") << "383"
                             << "还款" << true;
        QTest::newRow("385") << "385"
                             << "案件延期" << true;
        QTest::newRow("391") << "391"
                             << "已完成" << true;
        QTest::newRow("392") << "392"
                             << "已结案" << true;
        // 380 has no status of its own, so it gets the default wording and nothing to convert back
        // to. The empty code below behaves the same way.
        QTest::newRow("unknown") << "380"
                                 << "未达成协议" << false;
        QTest::newRow("empty") << ""
                               << "未达成协议" << false;
    }
    // Checks the round trip from code to status and back: 391 must return as 391, while 380 ends
    // in a status without a code.
    void mediationStatus() {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(bool, hasCode);
        QCOMPARE(ExternalMediationStatusCode::descriptionOfCode(code), description);
        const auto status = ExternalMediationStatusCode::fromCode(code);
        QCOMPARE(ExternalMediationStatusCode::toCode(status).has_value(), hasCode);
        // A failed comparison above leaves the function, so the optional is known to hold a value
        // when it is dereferenced here.
        if (hasCode) QCOMPARE(*ExternalMediationStatusCode::toCode(status), code);
    }

    // Amounts are read leniently and texts strictly. The sample mixes a number, a numeric string,
    // a word and a null among its amounts to cover each form.
    void readsCase() {
        const auto c = ExternalMediationInfo::fromJson(Json::parse(R"({
            "id": "50001", "caseId": "60001", "caseNo": "LC2024050017", "debtorName": "张三",
            "delegationAmount": 25000, "estimatedSubsidy": "1250.5", "subsidiesReceived": "abc",
            "remainingMediationAmount": null, "mediator": "李静", "mediationStatus": "392",
            "recycleTime": "2024-06-01 10:20:30", "isReviewing": true,
            "annexes": [{"fileId": "9", "fileName": "协议.pdf"}]})"));
        QCOMPARE(c.id, QStringLiteral("50001"));
        QCOMPARE(c.delegationAmountText(), QStringLiteral("25000.0"));
        QCOMPARE(c.estimatedSubsidyText(), QStringLiteral("1250.5"));
        // Neither the word "abc" nor the null below is an error for an amount; both become 0.0.
        QCOMPARE(c.subsidiesReceived, 0.0);
        QCOMPARE(c.remainingMediationAmount, 0.0);
        QCOMPARE(c.mediator, QStringLiteral("李静"));
        QVERIFY(c.isClosed());
        QCOMPARE(c.statusDescription(), QStringLiteral("已结案"));
        // The time of day is dropped from "2024-06-01 10:20:30".
        QCOMPARE(c.recycleDate(), QStringLiteral("2024-06-01"));
        QVERIFY(c.isReviewing);
        QCOMPARE(c.annexes.size(), 1);
        // The key is missing from the sample, which leaves a null string and not merely an empty
        // one.
        QVERIFY(c.assetPkgName.isNull());

        // The handling mediator wins over the older key.
        const auto both = ExternalMediationInfo::fromJson(
            Json{{"disposalLawyerName", "周明远"}, {"mediator", "李静"}});
        QCOMPARE(both.mediator, QStringLiteral("周明远"));
        QCOMPARE(both.statusDescription(), QStringLiteral("未达成协议"));
        // This record was given neither id nor caseId.
        QVERIFY(!both.hasIds());

        // A number where a text belongs throws, and so does an array where the record's object
        // belongs.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 ExternalMediationInfo::fromJson(Json{{"caseNo", 7}}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ExternalMediationInfo::fromJson(Json::array()));
    }

    // Each row is built with its own copy of the names, so any sharing seen afterwards was set up
    // while the page was read.
    void pageSharesRepeatedTexts() {
        Json rows = Json::array();
        for (int i = 0; i < 3; ++i)
            rows.push_back(Json{{"caseId", std::to_string(i)},
                                {"creditorName", "岚川银行股份有限公司"},
                                {"assetPkgName", "2024年第一期个贷"}});
        const auto page =
            ExternalMediationResponse::fromJson(Json{{"content", rows}, {"totalElements", "230"}});
        // The total arrives as text and counts the whole result, so 230 stands beside only 3 rows.
        QCOMPARE(page.totalElements, 230);
        QCOMPARE(page.content.size(), 3);
        // Compares the buffer addresses, not the characters: equal pointers mean that rows 0 and 2
        // hold one shared string.
        QCOMPARE(page.content[0].creditorName.constData(),
                 page.content[2].creditorName.constData());
        QCOMPARE(page.content[1].assetPkgName, QStringLiteral("2024年第一期个贷"));
        // Content that is not an array gives an empty page instead of an exception.
        QVERIFY(ExternalMediationResponse::fromJson(Json{{"content", "x"}}).content.isEmpty());
    }

    // Whole values keep one decimal place, and large ones are written out in full, without an
    // exponent.
    void decimalText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 25.0 << "25.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("fraction") << 1234.5 << "1234.5";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("large") << 10000000.0 << "10000000.0";
        QTest::newRow("negative") << -3.25 << "-3.25";
    }
    void decimalText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ExternalMediationInfo::decimalText(value), text);
    }

    // The absent column is needed because an unset area and an empty one would look alike in a
    // text column.
    void countyAddress_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("county");
        // The last part of the dashed path is the county; a name without dashes is taken whole.
        QTest::newRow("path") << "浙江省-岚川市-江北区" << false << "江北区";
        QTest::newRow("one") << "清河县" << false << "清河县";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("never set") << "" << true << "";
    }
    void countyAddress() {
        QFETCH(QString, area);
        QFETCH(bool, absent);
        QFETCH(QString, county);
        CaseSearchCondition c;
        if (!absent) c.areaAddress = area;
        QCOMPARE(c.countyAddress().value_or(QString()), county);
        // An empty area yields no county at all, just like an area never set.
        QCOMPARE(c.countyAddress().has_value(), !county.isEmpty());
    }

    // A field never set goes as null; one confirmed empty in the panel goes as "".
    void listBodies() {
        const Company org = company("0");
        const Json fresh = MediateService::listBody(2, "1", org, CaseSearchCondition{});
        QVERIFY(fresh["pageNumber"] == 2);
        QVERIFY(fresh["pageSize"] == 100);
        const Json& s = fresh["searchExample"];
        QVERIFY(s["status"] == "1");
        QVERIFY(s["lawyerCoId"] == "10001");
        QVERIFY(s["role"] == "0");
        // The key is passed as the failure message, since the loop would otherwise not show which
        // field was wrong.
        for (const char* key : {"applierNameStr", "debtorNameStr", "assetPkgName", "areaNameStr"})
            QVERIFY2(s[key].is_null(), key);

        CaseSearchCondition confirmed;
        // An empty string still makes the optional hold a value, which is what separates it from
        // the untouched condition above.
        confirmed.debtorName = QString("");
        confirmed.assetPkgName = QString("");
        confirmed.mediatorName = QStringLiteral("李");
        confirmed.areaAddress = QStringLiteral("浙江省-岚川市-江北区");
        const Json f = MediateService::listBody(1, "0", org, confirmed)["searchExample"];
        QVERIFY(f["debtorNameStr"] == "");
        QVERIFY(f["assetPkgName"] == "");
        // The mediator's name travels under applierNameStr.
        QVERIFY(f["applierNameStr"] == "李");
        QVERIFY(f["areaNameStr"] == "江北区");

        // The reclaimed list honours the area too.
        const Json r = MediateService::reclaimedBody(1, org, confirmed)["searchExample"];
        QVERIFY(r["areaNameStr"] == "江北区");
        QVERIFY(r["debtorNameStr"] == "");
        // The status key is left out entirely here, not sent as null.
        QVERIFY(!r.contains("status"));

        // The whole object is compared, so an additional key would fail as surely as a wrong
        // value.
        QVERIFY(
            MediateService::receiveBody("50001", org) ==
            Json::parse(
                R"({"id":"50001","lawyerCoId":"10001","lawyerCoName":"江北调委会","role":"0"})"));
    }

    void statusNames() {
        QCOMPARE(CaseStatusText::fromName("completed"), CaseStatus::Completed);
        QVERIFY(!CaseStatusText::fromName("review").has_value());
        // The reclaimed tab has a position but no list code, in keeping with its request body,
        // which carries no status.
        QVERIFY(!CaseStatusText::listCode(CaseStatus::Reclaimed).has_value());
        QCOMPARE(CaseStatusText::tabIndex(CaseStatus::Reclaimed), 3);
    }
};

QTEST_GUILESS_MAIN(TestCaseRecords)
#include "tst_case_records.moc"
