/*
 * Pins down how JSON from the server becomes numbers, lists, maps and user records. The
 * JsonTransformUtil conversions are lenient and answer unfit input with 0 or an empty shape,
 * whereas UserInfo::fromJson is strict and throws JsonReadError on a field of the wrong type. Rows
 * carry JSON as bytes, which a test parses, converts and, for shapes, dumps again so that key
 * order counts in the comparison. The last test sends a user through toJson and back, as a stored
 * record would go.
 */
#include <QTest>

#include "model/entity/user_info.h"
#include "net/api/json_transform_util.h"

Q_DECLARE_METATYPE(Json)

class TestJsonRecords : public QObject {
    Q_OBJECT

private slots:
    // Text and real numbers follow different rules: the number 3.9 is cut to 3, but the text "1.5"
    // gives 0, because text has to be an integer as a whole. A bool counts as unfit, so true gives
    // 0 and not 1.
    void parseInt_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("text") << QByteArray(R"("12")") << qint64(12);
        QTest::newRow("text not a number") << QByteArray(R"("x")") << qint64(0);
        QTest::newRow("text real") << QByteArray(R"("1.5")") << qint64(0);
        QTest::newRow("real truncates") << QByteArray("3.9") << qint64(3);
        QTest::newRow("negative real truncates toward zero") << QByteArray("-3.9") << qint64(-3);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
        QTest::newRow("integer") << QByteArray("42") << qint64(42);
        QTest::newRow("bool") << QByteArray("true") << qint64(0);
    }
    void parseInt() {
        QFETCH(QByteArray, json);
        QTEST(JsonTransformUtil::parseInt(*JsonText::parse(json)), "expected");
    }

    // present separates "no number" from a real zero: parseDoubleOrNull gives no value for true,
    // "a1" and null, while parseDouble turns the same input into 0.0.
    void parseDouble_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("expected");
        QTest::newRow("text") << QByteArray(R"("1.5")") << true << 1.5;
        QTest::newRow("int") << QByteArray("2") << true << 2.0;
        QTest::newRow("bool") << QByteArray("true") << false << 0.0;
        QTest::newRow("garbage text") << QByteArray(R"("a1")") << false << 0.0;
        QTest::newRow("null") << QByteArray("null") << false << 0.0;
    }
    void parseDouble() {
        QFETCH(QByteArray, json);
        QFETCH(bool, present);
        QFETCH(double, expected);
        const Json value = *JsonText::parse(json);
        QCOMPARE(JsonTransformUtil::parseDoubleOrNull(value).has_value(), present);
        QCOMPARE(JsonTransformUtil::parseDouble(value), expected);
    }

    // Each input is read in three ways: as a list, as the content list of a page, and as a map.
    // Input that doesn't fit a reading gives [] or {}, so a caller can iterate over it without
    // checking first.
    void shapes_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("map");
        QTest::newRow("array") << QByteArray("[1]") << QByteArray("[1]") << QByteArray("[]")
                               << QByteArray("{}");
        QTest::newRow("paged") << QByteArray(R"({"content":[{"a":1}],"totalElements":1})")
                               << QByteArray("[]") << QByteArray(R"([{"a":1}])")
                               << QByteArray(R"({"content":[{"a":1}],"totalElements":1})");
        QTest::newRow("content not a list") << QByteArray(R"({"content":"x"})") << QByteArray("[]")
                                            << QByteArray("[]") << QByteArray(R"({"content":"x"})");
        // The value is a JSON string whose text is itself an object; transformMap parses that
        // inner text and keeps z before a. The next row shows the limit: the text "[1]" parses to
        // an array, so the map stays empty, and the list readings don't unpack text either.
        QTest::newRow("object as text")
            << QByteArray("\"{\\\"z\\\":1,\\\"a\\\":2}\"") << QByteArray("[]") << QByteArray("[]")
            << QByteArray(R"({"z":1,"a":2})");
        QTest::newRow("text not an object")
            << QByteArray(R"("[1]")") << QByteArray("[]") << QByteArray("[]") << QByteArray("{}");
        QTest::newRow("null") << QByteArray("null") << QByteArray("[]") << QByteArray("[]")
                              << QByteArray("{}");
    }
    void shapes() {
        QFETCH(QByteArray, json);
        const Json value = *JsonText::parse(json);
        QTEST(JsonText::dump(JsonTransformUtil::transformList(value)), "list");
        QTEST(JsonText::dump(JsonTransformUtil::transformListFromContent(value)), "content");
        QTEST(JsonText::dump(JsonTransformUtil::transformMap(value)), "map");
    }

    // The written form survives: 1000 and 1000.0 are equal as numbers but must stay different as
    // text, and "12.30" keeps its last zero. Going through a double would lose both.
    void numberText() {
        const Json v = *JsonText::parse(R"([1000, 1000.5, 1000.0, "12.30"])");
        QCOMPARE(JsonTransformUtil::numberText(v[0]), QString("1000"));
        QCOMPARE(JsonTransformUtil::numberText(v[1]), QString("1000.5"));
        QCOMPARE(JsonTransformUtil::numberText(v[2]), QString("1000.0"));
        QCOMPARE(JsonTransformUtil::numberText(v[3]), QString("12.30"));
    }

    // id is required and must be text. mobile may be missing or null, which mean the same, but a
    // number in its place makes the whole record unreadable and is not converted.
    void userStrictReading_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::newRow("minimal") << QByteArray(R"({"id":"1"})") << true;
        QTest::newRow("id missing") << QByteArray(R"({"mobile":"1"})") << false;
        QTest::newRow("id as number") << QByteArray(R"({"id":1})") << false;
        QTest::newRow("mobile as number")
            << QByteArray(R"({"id":"1","mobile":13800000000})") << false;
        QTest::newRow("nulls are absent")
            << QByteArray(R"({"id":"1","mobile":null,"role":null})") << true;
        QTest::newRow("not an object") << QByteArray(R"(["id"])") << false;
    }
    void userStrictReading() {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        bool ok = true;
        try {
            UserInfo::fromJson(*JsonText::parse(json));
        } catch (const JsonReadError&) {
            ok = false;
        }
        QCOMPARE(ok, readable);
    }

    // The text form is inverted: "1" means off, and other text or a missing field means on. Real
    // booleans are taken as they are, because toJson writes the flag as a boolean and a stored
    // record has to read back unchanged.
    void pushFlag_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("on");
        QTest::newRow("\"1\" is off") << QByteArray(R"({"id":"1","pushFlag":"1"})") << false;
        QTest::newRow("\"0\" is on") << QByteArray(R"({"id":"1","pushFlag":"0"})") << true;
        QTest::newRow("other text is on") << QByteArray(R"({"id":"1","pushFlag":"yes"})") << true;
        QTest::newRow("absent is on") << QByteArray(R"({"id":"1"})") << true;
        QTest::newRow("stored false stays")
            << QByteArray(R"({"id":"1","pushFlag":false})") << false;
        QTest::newRow("stored true stays") << QByteArray(R"({"id":"1","pushFlag":true})") << true;
    }
    void pushFlag() {
        QFETCH(QByteArray, json);
        QTEST(UserInfo::fromJson(*JsonText::parse(json)).pushFlag, "on");
    }

    void userDefaultsAndRoundTrip() {
        const Json server = *JsonText::parse(R"({
            "id":"u1","accessToken":"t","employeeName":"张三","headImgUrl":"h","mobile":"13800000001",
            "role":"0","description":"d","pushFlag":"1","practiceYear":"5","serviceAreas":"110101",
            "serviceAreasName":"东城区","certStatus":"2","certificationStatus":"1","idCard":"1101",
            "idCardExpireDate":"2030-01-01"})");
        const UserInfo user = UserInfo::fromJson(server);
        QCOMPARE(user.orderReceivingStatus, QString("1"));      // absent: default
        QCOMPARE(user.isRealNameAuthentication, QString("0"));  // absent: default

        const Json stored = user.toJson();
        // The order is part of the check. The input has 15 keys; storing drops idCardExpireDate
        // and adds the two defaulted fields, orderReceivingStatus and isRealNameAuthentication,
        // which makes 16.
        QStringList keys;
        for (const auto& [key, value] : stored.items()) keys << QString::fromStdString(key);
        QCOMPARE(keys, QStringList({"id", "accessToken", "employeeName", "headImgUrl", "mobile",
                                    "description", "orderReceivingStatus", "role",
                                    "isRealNameAuthentication", "pushFlag", "practiceYear",
                                    "serviceAreas", "serviceAreasName", "certificationStatus",
                                    "certStatus", "idCard"}));
        // The server's "1" was read as false and is stored as the boolean false. Reading it back
        // therefore takes the boolean rule and gives false again.
        QVERIFY(stored["pushFlag"].is_boolean());

        // Dumping and parsing puts the record through real text, so a value that changes when
        // written out would show up in the comparison.
        UserInfo back = UserInfo::fromJson(*JsonText::parse(JsonText::dump(stored)));
        QVERIFY(!back.idCardExpireDate);  // never stored
        // The date is the one field lost on the way, so it is copied over before comparing; the
        // equality then covers what remains.
        back.idCardExpireDate = user.idCardExpireDate;
        QCOMPARE(back, user);
    }
};

QTEST_GUILESS_MAIN(TestJsonRecords)
#include "tst_json_records.moc"
