/*
 * Drives organisation creation requests over HTTP: a user submits one, withdraws it or has it
 * decided, and the tests read the outcome back through the same API. The refusal rows start from
 * one valid submission and change it in a single respect, so a failure points at that rule. The
 * state machine rows replay short scripts of steps and compare the latest request before and
 * after. A fresh platform is built for each row, so rows can reuse the same phones and credit
 * code. A refused submission must answer 500 with a message and leave the stored requests as they
 * were.
 */
#include "api_probe.h"
#include "test_platform.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

// Organisation creation requests and their decision, against the demo data: 褚云
// (13800000012) belongs nowhere, is not real-name authenticated and asked for nothing; 周明远
// (13800000001) is real-name with card 330105198805061231; 郑晓 (13800000010) has request 31002
// pending (code 51330108MJ00007072); 冯敏 (13800000011) has 31001 refused; 10001 holds code
// 51330105MJ0000101X.
namespace {
const QString kNew = QStringLiteral("13800000012");
const QString kZhou = QStringLiteral("13800000001");
const QString kZheng = QStringLiteral("13800000010");
const QString kFeng = QStringLiteral("13800000011");
const QString kWang = QStringLiteral("13800000003");
// Has no account when a test starts. As the default person in charge it makes a pass with
// adminType "1" create the account, which the tests then use to list the new organisation.
const QString kNobodyYet = QStringLiteral("13900000099");

const QString kBase = QStringLiteral("/api/user-service/todoCompany");
const QString kSave = kBase + QStringLiteral("/saveInfo");
const QString kPendingOfMine = kBase + QStringLiteral("/getTodoCompanyByPhone");
const QString kDuplicate = kBase + QStringLiteral("/checkDuplicate/");
const QString kFind = kBase + QStringLiteral("/findById/");
const QString kStatus = kBase + QStringLiteral("/updateStatus");
const QString kMine = kBase + QStringLiteral("/searchSelfAllCreateCompanyList");
const QString kDecide = QStringLiteral("/test-control/company-creation/decide");
const QString kOrgs = QStringLiteral("/api/user-service/companyI/getLoginUserFirmAndMediationOrg");
const QString kLicence = QStringLiteral("/api/user-service/companyI/getBusinessLicenseInfoById/");
const QString kUpload = QStringLiteral("/api/file-service/file/upload");

const QString kNoRequest = QStringLiteral("申请记录不存在");

// Kept in the order the answer must have: passCreatesTheOrganisation searches the raw body with
// this list, because a parsed QJsonObject sorts its keys and loses the order. The length is
// compared as well, so a key added to the answer must be added here in its place.
const QStringList kDetailKeys =
    QStringLiteral(
        "id socialCreditCode companyName nickName address contact telephone applyPerson "
        "applyTime reviewTime cancelTime status areaServiceCode businessType personLimit "
        "isHideMobile areaIds serviceAreas serviceAreasName companyDescription refuseReason "
        "chargeDuty companyNature createUserId createUserName createTime modifyTime adminType "
        "corporateName corporatePhone corporateIdCard corporateIdCardExpireDate adminName "
        "adminPhone adminIdCard adminIdCardExpireDate recordFlag applyPersonMobile "
        "applyPersonName reSubmit todoEdit todoCompanyAnnexList areaEntityList")
        .split(u' ');

// A resource that cannot be opened gives an empty array and no failure here, so a wrong name shows
// up later, in the test that uploads the bytes.
QByteArray embedded(const QString& name) {
    QFile f(QStringLiteral(":/demo/files/certification/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives an empty string for a missing key, for null and for a value that is not a string, such as
// a number. The state checks lean on this: the id of an empty object compares equal to QString().
QString s(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}

// A complete submission as the client writes it; the person in charge is 钱多多.
QJsonObject submission(const QString& adminType = QStringLiteral("2")) {
    // The admin name and phone must not come back in the answer: with adminType "2" it carries the
    // creator's own name and phone, with "1" those of the person in charge. The admin card is
    // different: for a creator who is not real-name, the number sent here is the one kept.
    return {{"socialCreditCode", "51330102MJ0000909W"},
            {"companyName", "岚川市城南区邻里纠纷人民调解委员会"},
            {"nickName", "城南邻调委"},
            {"corporateName", "钱多多"},
            {"corporatePhone", kNobodyYet},
            {"corporateIdCard", "330102198507150018"},
            {"corporateSex", "男"},
            {"corporateAddress", "东川省岚川市城南区人民路8号"},
            {"corporateBirthday", "1985-07-15"},
            {"corporateIdCardExpireDate", "2035-07-15"},
            {"adminType", adminType},
            {"adminName", "冒名者"},
            {"adminPhone", "13711112222"},
            {"adminIdCard", "330105199311080242"},
            {"adminIdCardExpireDate", "2037-03-15"},
            {"adminSex", "女"},
            {"adminAddress", "东川省岚川市江北区望江路66号"},
            {"adminBirthday", "1993-11-08"},
            {"businessType", "4.2"},
            {"address", "岚川市城南区人民路8号"},
            {"serviceAreas", "330102,330105"},
            {"serviceAreasName", "城南区,江北区"},
            {"reSubmit", false},
            {"personLimit", -1},
            {"todoCompanyAnnexList", QJsonArray{}}};
}

// Puts the parameters of a POST into the percent-encoded query, leaving the body free.
QString withQuery(const QString& path, const QList<std::pair<QString, QString>>& items) {
    QUrlQuery q;
    for (const auto& [key, value] : items) q.addQueryItem(key, value);
    return path + QLatin1Char('?') + q.toString(QUrl::FullyEncoded);
}
}  // namespace

// The helpers below talk to the platform in p, most of them as a given phone, so the same request
// can be tried by its creator and by somebody else.
class TstCompanyCreation : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    QString upload(const QString& phone, const QString& name, const QByteArray& bytes) {
        // Returns the id of the stored file, which belongs to `phone`; a refused upload gives an
        // empty string, as the chain of conversions turns missing data into empty values.
        return p->as(phone).upload(kUpload, name, bytes).data().toObject().value(u"id").toString();
    }

    // Only the file id and the type vary. The name and the size of 1024 are fixed and need not
    // match the uploaded bytes.
    QJsonObject annex(const QString& fileId, const QString& type) {
        return {{"caseId", QJsonValue::Null},
                {"createTime", QJsonValue::Null},
                {"fileId", fileId},
                {"fileName", "licence.jpg"},
                {"fileSize", 1024},
                {"fileSuffix", "jpg"},
                {"fileUrl", QJsonValue::Null},
                {"id", QJsonValue::Null},
                {"annexType", type},
                {"modifyTime", QJsonValue::Null},
                {"modifyUserId", QJsonValue::Null},
                {"modifyUserName", QJsonValue::Null}};
    }

    QJsonObject pendingOf(const QString& phone) {
        // With nothing pending the answer's data is null, which toObject() turns into an empty
        // object; callers test for that or read an empty id from it.
        return p->as(phone).get(kPendingOfMine).data().toObject();
    }

    // The caller's requests as the history lists them, newest first.
    QStringList historyOf(const QString& phone, const char* key) {
        // `key` picks one field of each entry. In this list the id of a request is called
        // "createId", while the detail answer calls it "id".
        QStringList out;
        const auto r = p->as(phone).postJson(kMine, {{"appName", "kestrelmed"}});
        for (const auto& v : r.data().toArray()) out << s(v.toObject(), key);
        return out;
    }

    // The latest request of `creator`, read by them; empty when they have none.
    QJsonObject latest(const QString& creator) {
        // Takes the first id of the history, so it is right only while the list is newest first;
        // stateMachine checks that order at its end.
        const QStringList ids = historyOf(creator, "createId");
        if (ids.isEmpty()) return {};
        return p->as(creator).get(kFind + ids.first()).data().toObject();
    }

    HttpResult decide(const QString& id, bool pass, const QString& reason) {
        // The decision goes through a test-control route and not through a signed-in user, which
        // is why no actor is passed.
        return p->api().postJson(kDecide, {{"id", id}, {"pass", pass}, {"reason", reason}});
    }

    // The actor is separate from the owner of the request, so that a stranger's attempt can be
    // sent with a valid id.
    HttpResult setStatus(const QString& actor, const QString& id, const QString& status) {
        return p->as(actor).post(withQuery(kStatus, {{"id", id}, {"status", status}}));
    }

    // Performs one scripted action on the creator's latest request. The id is looked up before the
    // action, so after a resubmission the steps act on the new request; before the first
    // submission it is empty, which "submit" does not mind.
    HttpResult step(const QString& creator, const QString& action) {
        const QString id = s(latest(creator), "id");
        if (action == u"submit") return p->as(creator).postJson(kSave, submission());
        if (action == u"withdraw") return setStatus(creator, id, "3");
        // The text after the six letters of "status" is the value sent: "status9" sends "9" and
        // plain "status" sends an empty one.
        if (action.startsWith(u"status")) return setStatus(creator, id, action.mid(6));
        if (action == u"withdrawByOther") return setStatus(kWang, id, "3");
        if (action == u"readByOther") return p->as(kWang).get(kFind + id);
        if (action == u"pass") return decide(id, true, {});
        if (action == u"refuse")
            return decide(id, false, QStringLiteral("材料不全，请补充营业执照"));
        // A single blank stands for the missing reason, so a reason made of white space must be
        // refused too.
        if (action == u"refuseWithoutReason") return decide(id, false, QStringLiteral(" "));
        // qFatal ends the program, so a misspelt step cannot pass for a refused one, and no return
        // value is needed after it.
        qFatal("unknown step %s", qPrintable(action));
    }

    // The organisation named `name` in `phone`'s list; empty when it is not there.
    QJsonObject listed(const QString& phone, const QString& name) {
        // Matches the full name and stops at the first hit. A miss gives an empty object, whose
        // role then reads as an empty string and fails the comparison with "-1" or "0".
        for (const auto& v : p->as(phone).get(kOrgs).data().toArray())
            if (s(v.toObject(), "companyName") == name) return v.toObject();
        return {};
    }

private slots:
    // Qt Test runs this before each data row as well as each plain test. The rows need that:
    // several of them pass a request with the same credit code, which is taken once the first
    // organisation exists.
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    void cleanup() { p.reset(); }

    // Each step is "action=status" (allowed, the latest request then has that status) or
    // "action!" (refused, nothing changes).
    void stateMachine_data() {
        QTest::addColumn<QStringList>("steps");
        // A withdrawn request is final: neither a second withdrawal nor a pass may move it from 3.
        QTest::newRow("withdrawn while pending")
            << QStringList{"submit=0", "withdraw=3", "withdraw!", "pass!"};
        QTest::newRow("withdrawn after the refusal")
            << QStringList{"submit=0", "refuse=2", "withdraw!", "pass!"};
        QTest::newRow("withdrawn after passing") << QStringList{"submit=0", "pass=1", "withdraw!"};
        // A stranger is refused both reading and withdrawing, and the creator's own withdrawal
        // afterwards shows that the request was still pending.
        QTest::newRow("another user reads and withdraws")
            << QStringList{"submit=0", "readByOther!", "withdrawByOther!", "withdraw=3"};
        // The blank reason leaves the request at 0, so the real refusal can follow. After status 2
        // a new submission is allowed and starts again at 0 as a request of its own.
        QTest::newRow("refused with a reason, then submitted again")
            << QStringList{"submit=0", "refuseWithoutReason!", "refuse=2", "submit=0", "pass=1"};
        QTest::newRow("a second pending request") << QStringList{"submit=0", "submit!"};
        // Clients may set 3 and nothing else here; the other values, the empty one included, are
        // refused. The closing pass proves that the request stayed pending through all of them.
        QTest::newRow("client statuses other than withdrawal") << QStringList{
            "submit=0", "status1!", "status2!", "status0!", "status9!", "status!", "pass=1"};
    }
    void stateMachine() {
        QFETCH(QStringList, steps);
        int submitted = 0;
        for (const QString& st : steps) {
            // For "refuse=2" the action is "refuse" and the expected status "2"; for "withdraw!"
            // the part before the mark is the action and there is no status to compare.
            const bool allowed = st.contains(u'=');
            const QString action = st.section(allowed ? u'=' : u'!', 0, 0);
            // Must be read before the step, as a refused step is judged by comparing the whole
            // object with this copy. Before the first submission it is empty.
            const QJsonObject before = latest(kNew);
            const auto r = step(kNew, action);
            if (allowed) {
                QVERIFY2(r.code() == 200, qPrintable(action + QStringLiteral(": ") + r.msg()));
                QCOMPARE(s(latest(kNew), "status"), st.section(u'=', 1));
                if (action == u"submit") ++submitted;
            } else {
                QVERIFY2(r.code() == 500, qPrintable(action));
                QVERIFY(!r.msg().isEmpty());
                QCOMPARE(latest(kNew), before);
            }
            const QJsonObject now = latest(kNew);
            // The reason is a string exactly while the status is 2. After a resubmission the
            // latest request has none, so an old reason must not carry over.
            QCOMPARE(now.value(u"refuseReason").isString(), s(now, "status") == u"2");
            // The pending lookup has to agree with the latest request: it gives the same id at
            // status 0, and nothing at 1, 2 or 3.
            QCOMPARE(pendingOf(kNew).value(u"id").toString(),
                     s(now, "status") == u"0" ? s(now, "id") : QString());
        }
        // Counts the accepted submissions, so a resubmission must add an entry and not overwrite
        // the refused one: that row ends with 2, while the row with a refused second submission
        // ends with 1.
        QCOMPARE(historyOf(kNew, "createId").size(), submitted);
        QStringList newestFirst = historyOf(kNew, "createId");
        // Ids are compared as numbers, because as text "9" would sort above "10". The check takes
        // a higher id to mean a newer request.
        std::sort(newestFirst.begin(), newestFirst.end(), [](const QString& a, const QString& b) {
            return a.toLongLong() > b.toLongLong();
        });
        QCOMPARE(historyOf(kNew, "createId"), newestFirst);
        // Nobody else's request moved.
        QCOMPARE(s(pendingOf(kZheng), "id"), QStringLiteral("31002"));
    }

    // Who becomes the super administrator: the creator ("2"), or the person in charge ("1"),
    // whether they already have an account or get one here.
    void passCreatesTheOrganisation_data() {
        // `superPhone` is the expected outcome, not something sent. It equals the creator in the
        // first two rows and `chargePhone` in the last two.
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("adminType");
        QTest::addColumn<QString>("chargePhone");
        QTest::addColumn<QString>("superPhone");
        QTest::newRow("creator, not real-name") << kNew << "2" << kNobodyYet << kNew;
        QTest::newRow("creator, real-name") << kZhou << "2" << kNobodyYet << kZhou;
        QTest::newRow("person in charge without an account")
            << kNew << "1" << kNobodyYet << kNobodyYet;
        QTest::newRow("person in charge with an account") << kNew << "1" << kWang << kWang;
    }
    void passCreatesTheOrganisation() {
        QFETCH(QString, creator);
        QFETCH(QString, adminType);
        QFETCH(QString, chargePhone);
        QFETCH(QString, superPhone);
        // Just the person in charge's phone is replaced; name and card stay those of 钱多多 even when
        // the phone belongs to an existing account.
        QJsonObject b = submission(adminType);
        b.insert(u"corporatePhone", chargePhone);
        if (creator == kZhou) {
            // A real-name creator's card is the one on file.
            b.remove(u"adminIdCard");
            b.remove(u"adminIdCardExpireDate");
        }
        const auto saved = p->as(creator).postJson(kSave, b);
        QVERIFY2(saved.code() == 200, qPrintable(saved.msg()));
        const QJsonObject request = saved.data().toObject();
        // Every key, in the client's order (the lists, whose objects repeat some keys, last).
        QCOMPARE(qsizetype(request.keys().size()), kDetailKeys.size());
        // Starts at -1 so that a missing key fails too: indexOf then returns -1, which is never
        // greater than `at`.
        qsizetype at = -1;
        for (const QString& key : kDetailKeys) {
            // The quotes and the colon keep "id" from matching inside a longer key such as
            // "areaIds". The search starts from the beginning of the body each time and takes the
            // first match.
            const qsizetype next = saved.body.indexOf('"' + key.toLatin1() + "\":");
            QVERIFY2(next > at, qPrintable(key));
            at = next;
        }
        QCOMPARE(s(request, "status"), QStringLiteral("0"));
        // Read from the account and not written out here, so the comparison shows that the name
        // sent in the form was replaced.
        const QString creatorName =
            s(p->as(creator).get("/api/user-service/employeeI/getEmployeeInfo").data().toObject(),
              "employeeName");
        if (adminType == u"2") {
            QCOMPARE(s(request, "adminName"), creatorName);
            QCOMPARE(s(request, "adminPhone"), creator);
            // 周明远 sent no card in this test, so the number can only come from the account. 褚云 is
            // not real-name and gets back the number sent in the form.
            QCOMPARE(s(request, "adminIdCard"), creator == kZhou
                                                    ? QStringLiteral("330105198805061231")
                                                    : QStringLiteral("330105199311080242"));
        } else {
            QCOMPARE(s(request, "adminName"), QStringLiteral("钱多多"));
            QCOMPARE(s(request, "adminPhone"), chargePhone);
        }

        const auto decided = decide(s(request, "id"), true, {});
        QVERIFY2(decided.code() == 200, qPrintable(decided.msg()));
        const QString name = b.value(u"companyName").toString();
        // Looked up as the super administrator. In the row where the person in charge had no
        // account, finding the organisation also shows that one was created for that phone.
        const QJsonObject org = listed(superPhone, name);
        // Role "-1" is the super administrator; a creator who is not the administrator is expected
        // as "0" further down.
        QCOMPARE(s(org, "role"), QStringLiteral("-1"));
        QCOMPARE(s(org, "id"), s(decided.data().toObject(), "companyId"));
        QCOMPARE(s(org, "nickName"), QStringLiteral("城南邻调委"));
        QCOMPARE(s(org, "socialCreditCode"), QStringLiteral("51330102MJ0000909W"));
        QCOMPARE(s(org, "serviceAreas"), QStringLiteral("330102,330105"));
        QCOMPARE(s(org, "businessType"), QStringLiteral("4.2"));
        QCOMPARE(s(org, "corporateName"), QStringLiteral("钱多多"));
        QCOMPARE(s(org, "corporateIdCard"), QStringLiteral("330102198507150018"));
        QCOMPARE(s(org, "adminPhone"), superPhone);
        QCOMPARE(org.value(u"adminIsCreator").toBool(), adminType == u"2");
        // The creator is a member in all rows, and the person in charge joins only as
        // administrator. So adminType "2" gives 1 person, even though the form names a person in
        // charge, and adminType "1" gives 2.
        QCOMPARE(org.value(u"totalPeople").toInteger(), qint64(superPhone == creator ? 1 : 2));
        QCOMPARE(s(listed(creator, name), "role"),
                 superPhone == creator ? QStringLiteral("-1") : QStringLiteral("0"));
        QCOMPARE(s(latest(creator), "status"), QStringLiteral("1"));
        // The code is taken now, for everybody.
        QCOMPARE(p->as(kFeng).get(kDuplicate + "51330102MJ0000909W").data().toBool(), true);
    }

    // One row per refusal; a refused submission stores nothing.
    void submissionChecks_data() {
        // The value also steers the test: undefined removes the key, null leaves the form
        // untouched, and for the annex list the string names the case to build.
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: the key is removed
        const QJsonValue removed(QJsonValue::Undefined);
        QTest::newRow("no name") << kNew << "companyName" << removed;
        QTest::newRow("name of 51") << kNew << "companyName" << QJsonValue(QString(51, u'调'));
        // U+202E reverses the direction of the text after it and has no glyph of its own, so such
        // a name could look like a different one.
        QTest::newRow("hidden character in the name")
            << kNew << "companyName" << QJsonValue(QStringLiteral("城南\u202e调委会"));
        // Two blanks are present but count as no short name.
        QTest::newRow("no short name") << kNew << "nickName" << QJsonValue(QStringLiteral("  "));
        QTest::newRow("short name of 21") << kNew << "nickName" << QJsonValue(QString(21, u'调'));
        QTest::newRow("person in charge of 11")
            << kNew << "corporateName" << QJsonValue(QString(11, u'钱'));
        QTest::newRow("person in charge without a Chinese character")
            << kNew << "corporateName" << QJsonValue(QStringLiteral("Tom"));
        QTest::newRow("mobile of 10 digits")
            << kNew << "corporatePhone" << QJsonValue(QStringLiteral("1390000009"));
        QTest::newRow("mobile not starting with 1")
            << kNew << "corporatePhone" << QJsonValue(QStringLiteral("23900000099"));
        // The first 17 digits have a weighted sum of 235, which leaves 4 when divided by 11 and
        // calls for the check digit 8. The valid form ends in 8; here it is 6.
        QTest::newRow("identity number with a wrong check character")
            << kNew << "corporateIdCard" << QJsonValue(QStringLiteral("330102198507150016"));
        QTest::newRow("identity number of 17")
            << kNew << "corporateIdCard" << QJsonValue(QStringLiteral("33010219850715001"));
        QTest::newRow("no validity") << kNew << "corporateIdCardExpireDate" << removed;
        QTest::newRow("no service areas") << kNew << "serviceAreas" << QJsonValue(QString(""));
        // 330102 is accepted in the valid form, so the refusal comes from the second code: one
        // unknown area spoils the list.
        QTest::newRow("unknown service area")
            << kNew << "serviceAreas" << QJsonValue(QStringLiteral("330102,999999"));
        // The same code in upper case is accepted in the valid form; lower case is refused, not
        // converted.
        QTest::newRow("code in lower case")
            << kNew << "socialCreditCode" << QJsonValue(QStringLiteral("51330102mj0000909w"));
        QTest::newRow("code of 17")
            << kNew << "socialCreditCode" << QJsonValue(QStringLiteral("51330102MJ0000909"));
        QTest::newRow("code of an organisation")
            << kNew << "socialCreditCode" << QJsonValue(QStringLiteral("51330105MJ0000101X"));
        QTest::newRow("code of another pending request")
            << kNew << "socialCreditCode" << QJsonValue(QStringLiteral("51330108MJ00007072"));
        // The null value sends the valid form unchanged. It is refused because 郑晓 already has
        // 31002 pending.
        QTest::newRow("second pending request") << kZheng << "companyName" << QJsonValue();
        QTest::newRow("unknown administrator type")
            << kNew << "adminType" << QJsonValue(QStringLiteral("3"));
        // Without a card on file the form has to supply one. passCreatesTheOrganisation covers the
        // opposite case, a real-name creator who sends none.
        QTest::newRow("creator as administrator without a card, not real-name")
            << kNew << "adminIdCard" << removed;
        QTest::newRow("other business type")
            << kNew << "businessType" << QJsonValue(QStringLiteral("2"));
        QTest::newRow("reSubmit not a flag")
            << kNew << "reSubmit" << QJsonValue(QStringLiteral("yes"));
        QTest::newRow("annex of another user")
            << kNew << "todoCompanyAnnexList" << QJsonValue(QStringLiteral("other"));
        QTest::newRow("annex never uploaded")
            << kNew << "todoCompanyAnnexList" << QJsonValue(QStringLiteral("unknown"));
        QTest::newRow("annex of an unknown type")
            << kNew << "todoCompanyAnnexList" << QJsonValue(QStringLiteral("badType"));
    }
    void submissionChecks() {
        QFETCH(QString, creator);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject b = submission();
        // The first annex is a valid one and the second carries the fault, so a single bad annex
        // must be enough to refuse the whole submission.
        if (key == u"todoCompanyAnnexList") {
            const QString mine = upload(kNew, "licence.jpg", embedded("id_photo.jpg"));
            // The same picture uploaded by another user, so that ownership is what differs and not
            // the content.
            const QString other = upload(kWang, "licence.jpg", embedded("id_photo.jpg"));
            const QString which = value.toString();
            b.insert(key, QJsonArray{annex(mine, "1111"), which == u"other" ? annex(other, "1211")
                                                          : which == u"unknown"
                                                              ? annex(QString(32, u'a'), "1211")
                                                              : annex(mine, "9999")});
        } else if (value.isUndefined()) {
            b.remove(key);
        } else if (!value.isNull()) {
            b.insert(key, value);
        }
        // Both are read before the submission, since 郑晓 has a pending request from the start and
        // an empty result cannot be assumed.
        const QJsonObject before = pendingOf(creator);
        const QStringList history = historyOf(creator, "createId");
        const auto r = p->as(creator).postJson(kSave, b);
        QCOMPARE(r.code(), 500);
        QVERIFY(!r.msg().isEmpty());
        QCOMPARE(pendingOf(creator), before);
        QCOMPARE(historyOf(creator, "createId"), history);
    }

    // The annexes come back as downloadable files of the creator, and stay theirs to read.
    void annexesAreStoredAndServed() {
        // Kept for the comparison at the end of the round trip: the download must return these
        // bytes unchanged.
        const QByteArray bytes = embedded("li_certificate.jpg");
        const QString file = upload(kNew, "licence.jpg", bytes);
        QJsonObject b = submission();
        b.insert(u"todoCompanyAnnexList", QJsonArray{annex(file, "1111")});
        QCOMPARE(p->as(kNew).postJson(kSave, b).code(), 200);
        const QJsonObject request = pendingOf(kNew);
        const QJsonArray annexes = request.value(u"todoCompanyAnnexList").toArray();
        QCOMPARE(annexes.size(), 1);
        const QJsonObject a = annexes.at(0).toObject();
        QCOMPARE(s(a, "fileId"), file);
        QCOMPARE(s(a, "annexType"), QStringLiteral("1111"));
        // Only the path is used; the request goes to the platform under test, whatever host the
        // link names.
        const QUrl url(s(a, "fileUrl"));
        QCOMPARE(p->as(kNew).get(url.path()).body, bytes);
        // The form's "330102,330105" must come back as two entries.
        QCOMPARE(request.value(u"areaEntityList").toArray().size(), 2);
        // Submitted, the file may no longer be deleted.
        const auto removedFile =
            p->as(kNew).get(QStringLiteral("/api/file-service/file/delete/") + file);
        QCOMPARE(removedFile.msg(), QStringLiteral("已提交的附件不能删除"));
    }

    void checkDuplicate_data() {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("expected");  // 1 taken, 0 free, -1 refused
        QTest::newRow("an organisation's") << kNew << "51330105MJ0000101X" << 1;
        QTest::newRow("another user's pending request") << kNew << "51330108MJ00007072" << 1;
        // The same code counts as taken in the row above: a pending request blocks other users but
        // not its own creator.
        QTest::newRow("the caller's own pending request") << kZheng << "51330108MJ00007072" << 0;
        // A refusal releases the code, so that it can be used in a new request.
        QTest::newRow("a refused request's") << kNew << "51330106MJ0000606C" << 0;
        QTest::newRow("unused") << kNew << "91330100MA2AAAAA1B" << 0;
        QTest::newRow("lower case") << kNew << "51330105mj0000101x" << -1;
        QTest::newRow("17 characters") << kNew << "51330105MJ0000101" << -1;
        QTest::newRow("19 characters") << kNew << "51330105MJ0000101XX" << -1;
        // This one has 18 characters, so the length is right and the hyphen alone must cause the
        // refusal.
        QTest::newRow("a sign") << kNew << "51330105MJ000010-X" << -1;
    }
    void checkDuplicate() {
        QFETCH(QString, caller);
        QFETCH(QString, code);
        QFETCH(int, expected);
        const auto r = p->as(caller).get(kDuplicate + code);
        if (expected < 0) {
            QCOMPARE(r.code(), 500);
            QVERIFY(!r.msg().isEmpty());
            return;
        }
        QCOMPARE(r.code(), 200);
        // toBool() turns a missing or mistyped value into false, which would read as "free"; the
        // type is therefore checked first.
        QVERIFY(r.data().isBool());
        QCOMPARE(r.data().toBool(), expected == 1);
    }

    void demoRequests() {
        const QJsonObject refused = p->as(kFeng).get(kFind + "31001").data().toObject();
        QCOMPARE(s(refused, "status"), QStringLiteral("2"));
        QVERIFY(!s(refused, "refuseReason").isEmpty());
        QVERIFY(pendingOf(kFeng).isEmpty());
        QCOMPARE(historyOf(kFeng, "createId"), QStringList{"31001"});
        QCOMPARE(s(pendingOf(kZheng), "status"), QStringLiteral("0"));
        // Somebody else's request and an id without a request give the same message, so the answer
        // does not tell whether the id exists.
        QCOMPARE(p->as(kZhou).get(kFind + "31002").msg(), kNoRequest);
        QCOMPARE(p->as(kZhou).get(kFind + "99999").msg(), kNoRequest);
        // Asks for null itself, which pendingOf would hide by turning it into an empty object.
        QVERIFY(p->as(kZhou).get(kPendingOfMine).data().isNull());
    }

    // Stable made-up readings for the uploader's pictures only.
    void licenceRecognition() {
        const QString a = upload(kNew, "a.jpg", embedded("li_certificate.jpg"));
        const QString b = upload(kNew, "b.jpg", embedded("wang_certificate.jpg"));
        const QJsonObject first = p->as(kNew).get(kLicence + a).data().toObject();
        // The same file must give the same reading when asked again, and the next line requires
        // another picture to give another reading.
        QCOMPARE(p->as(kNew).get(kLicence + a).data().toObject(), first);
        QVERIFY(p->as(kNew).get(kLicence + b).data().toObject() != first);
        // Both patterns are anchored, so the whole value must fit: 18 digits or capital letters
        // for the code, and at least one character, all of them Han, for the names.
        static const QRegularExpression code(QStringLiteral("^[0-9A-Z]{18}$"));
        static const QRegularExpression han(QStringLiteral("^\\p{Han}+$"));
        QVERIFY(code.match(s(first, "registCode")).hasMatch());
        QVERIFY(han.match(s(first, "sellerFullName")).hasMatch());
        QVERIFY(han.match(s(first, "legalPerson")).hasMatch());
        QVERIFY(!s(first, "address").isEmpty());
        // A missing date reads as an empty string, which gives an invalid QDate, so absence fails
        // here as well.
        QVERIFY(QDate::fromString(s(first, "establishmentDate"), Qt::ISODate).isValid());
        QCOMPARE(p->as(kWang).get(kLicence + a).code(), 500);
        // The PDF belongs to the caller, so ownership is not the reason: the file has to be a
        // picture.
        const QString pdf = upload(kNew, "a.pdf", QByteArray("%PDF-1.4 licence"));
        QCOMPARE(p->as(kNew).get(kLicence + pdf).code(), 500);
    }
};

QTEST_GUILESS_MAIN(TstCompanyCreation)
#include "tst_company_creation.moc"
