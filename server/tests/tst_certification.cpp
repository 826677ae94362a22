/*
 * Drives the platform's HTTP interface through signed-in probes and checks what comes back for
 * certification, card recognition, personal details and earnings. A test typically uploads
 * pictures, posts a form, then reads the record and the user again in separate requests, so it
 * judges stored state and not just the answer to the post. Tables of rows feed the larger tests,
 * and placeholder values in them are turned into real uploads inside the test body. The two
 * withdrawal tests also run SQL directly on the server's database. The state shared between a test
 * and its helpers is one platform object, built before a row and destroyed after it, so rows may
 * alter the demo data freely.
 */
#include "api_probe.h"
#include "core/database.h"
#include "test_platform.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QTest>

// Certification and its review, identity-card recognition, the personal details and the
// earnings figures, against the demo data: 周明远 (13800000001) is certified (record 40001,
// real-name), 李静 (13800000002) has record 40002 under review, 王海涛 (13800000003) record
// 40003 refused, 褚云 (13800000012) never certified and not real-name.
namespace {
const QString kCertified = QStringLiteral("13800000001");
const QString kPending = QStringLiteral("13800000002");
const QString kRefused = QStringLiteral("13800000003");
const QString kNew = QStringLiteral("13800000012");

// The paths below are joined from this one while the file's constants are initialised. Within one
// source file that happens in order of declaration, so this constant must stay above those that
// use it.
const QString kCert = QStringLiteral("/api/user-service/certification");
const QString kMine = kCert + QStringLiteral("/getByEmployee");
const QString kIssued = kCert + QStringLiteral("/getMediationCertification");
const QString kAdd = kCert + QStringLiteral("/addCertification");
const QString kCancel = kCert + QStringLiteral("/cancelCertification");
const QString kDecide = QStringLiteral("/test-control/certification/decide");
// Ends in a slash because callers append the file id and then "/1" for the portrait side or "/2"
// for the emblem side.
const QString kRecognise = QStringLiteral("/api/user-service/companyI/getIdCardInfoById/");
const QString kFailSwitch = QStringLiteral("/test-control/recognition");
const QString kUserInfo = QStringLiteral("/api/user-service/employeeI/getEmployeeInfo");
const QString kUpdateInfo = QStringLiteral("/api/user-service/employeeI/updateEmployeeInfo");
const QString kJudge = QStringLiteral("/api/user-service/employeeI/judgeRealNameAuthentication");
const QString kEarnings =
    QStringLiteral("/api/order-service/expenditureBill/countPWithdrawalAmount");
const QString kUpload = QStringLiteral("/api/file-service/file/upload");
const QString kPreview = QStringLiteral("/api/file-service/file/preview/");

const QString kNoRecord = QStringLiteral("认证记录不存在");
const QString kRecognitionFailed = QStringLiteral("身份证识别失败");

// Keys a record must carry even when their value is null. The text is split at spaces, so each
// piece of the literal except the last ends in a space; without it two neighbouring keys would
// fuse into one. The card's validity date is absent because it is kept with the user and not with
// the record.
const QStringList kRecordKeys =
    QStringLiteral(
        "id status lawyerCoName certificateId type authorName authorTime "
        "cardImageFrontUrl cardImageFrontName cardImageAfterUrl cardImageAfterName "
        "certificationImageUrl certificationImageName idPhotoUrl idPhotoName "
        "refuseReason certStatus certNo cardNo approveTime changeId employee "
        "certPhotoUrlFront certPhotoUrlReverse")
        .split(u' ');

// Reads a picture compiled in as a Qt resource. A name that cannot be opened gives an empty array
// and no failure here, so a mistyped name shows up only in a later check.
QByteArray embedded(const QString& name) {
    QFile f(QStringLiteral(":/demo/files/certification/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A missing key, a null and a value that is not text all read as an empty string. Where a test
// must tell these apart it uses contains() or isNull() on the object instead.
QString s(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}

// Rounds instead of truncating, because a decimal fraction is seldom exact in a double: 0.29 * 100
// comes out just below 29 and would be cut to 28. An amount of 1800.5 yuan becomes 180050.
qint64 cents(const QJsonValue& v) {
    return qRound64(v.toDouble() * 100);
}
}  // namespace

// Qt Test calls a slot ending in _data once to build the table, then runs init, the test and
// cleanup for each row. No platform exists while a table is being built, so rows hold plain values
// and anything that needs the server waits for the test body.
class TstCertification : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    // Returns the id the server gave the file, which is what the picture fields of the forms
    // carry. A failed upload yields an empty id, and the form that uses it is then what fails.
    QString upload(const QString& phone, const QString& name, const QByteArray& bytes) {
        const auto r = p->as(phone).upload(kUpload, name, bytes);
        return r.data().toObject().value(u"id").toString();
    }

    // A complete submission of the 褚云 sample card, with pictures uploaded by `phone`.
    QJsonObject submission(const QString& phone) {
        // Every call uploads four new files, so two submissions of one user differ in their
        // picture ids; a test that compares sent with stored values has to keep the object it
        // sent. The id is null, which names no existing record. A user whose record has passed
        // still gets a change of that record this way, as the state machine rows for the certified
        // user show.
        return {
            {"id", QJsonValue::Null},
            {"lawyerCoName", "岚川市江北区人民调解委员会"},
            {"type", "人民调解员"},
            {"certificateId", "TJY-330105-2024-0301"},
            {"authorName", "岚川市司法局"},
            {"authorTime", "2024-03-01"},
            {"cardNo", "330105199311080242"},
            {"expireDate", "2037-03-15"},
            {"cardImageFrontUrl",
             upload(phone, "front.jpg", embedded(QStringLiteral("idcard_sample_front.jpg")))},
            {"cardImageAfterUrl",
             upload(phone, "back.jpg", embedded(QStringLiteral("idcard_sample_back.jpg")))},
            {"certificationImageUrl",
             upload(phone, "cert.jpg", embedded(QStringLiteral("li_certificate.jpg")))},
            {"cardImageFrontName", "front.jpg"},
            {"cardImageAfterName", "back.jpg"},
            {"certificationImageName", "cert.jpg"},
            {"idPhotoUrl", upload(phone, "photo.jpg", embedded(QStringLiteral("id_photo.jpg")))},
            {"idPhotoName", "photo.jpg"},
        };
    }

    QJsonObject record(const QString& phone) { return p->as(phone).get(kMine).data().toObject(); }
    QJsonObject user(const QString& phone) { return p->as(phone).get(kUserInfo).data().toObject(); }
    // The user is named by phone in the body and not by signing in, so this stands for the
    // reviewer's side. It works on whatever that user has under review and needs no record id.
    HttpResult decide(const QString& phone, bool pass, const QString& reason) {
        return p->api().postJson(kDecide, {{"mobile", phone}, {"pass", pass}, {"reason", reason}});
    }

    // Carries out one word of the state machine table and hands back the raw answer, leaving the
    // caller to decide whether it should have been a success or a refusal.
    HttpResult step(const QString& actor, const QString& action) {
        ApiProbe api = p->as(actor);
        if (action == u"submit") return api.postJson(kAdd, submission(actor));
        if (action == u"submitWithOthersId") {
            QJsonObject b = submission(actor);
            // Record 40002 belongs to the user under review, so this counts as someone else's
            // record only for actors other than that one.
            b.insert(u"id", QStringLiteral("40002"));
            return api.postJson(kAdd, b);
        }
        // The id is read afresh from the server, which also works after a cancellation because a
        // cancelled record is still returned. An actor without a record would send an empty id.
        if (action == u"cancel") return api.postJson(kCancel, {{"id", s(record(actor), "id")}});
        if (action == u"cancelOthers") return api.postJson(kCancel, {{"id", "40002"}});
        if (action == u"cancelUnknown") return api.postJson(kCancel, {{"id", "49999"}});
        if (action == u"pass") return decide(actor, true, {});
        if (action == u"refuse") return decide(actor, false, QStringLiteral("证件照不符合要求"));
        // Two blanks check that a reason made of white space counts as none.
        if (action == u"refuseWithoutReason") return decide(actor, false, QStringLiteral("  "));
        // One character above the limit of 200.
        if (action == u"refuseAtLength") return decide(actor, false, QString(201, u'因'));
        // Stops the whole run, so a misspelt step in the table cannot pass for a refusal. It also
        // does not return, which is why nothing is returned after it.
        qFatal("unknown step %s", qPrintable(action));
    }

    // What a cancelled or refused change must give back: the passed record as it was.
    static QJsonObject withoutVolatile(QJsonObject o) {
        // A refused change leaves its reason on the restored record, so this one field may differ
        // from the earlier snapshot. The caller compares it separately.
        o.remove(u"refuseReason");
        return o;
    }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    // Destroys the platform before the next init builds another. Left to the assignment in init,
    // the new one would be constructed while the old one was still alive.
    void cleanup() { p.reset(); }

    // Each step is "action" or "action!refusal"; after every step the user's
    // certificationStatus is the record's status, a record under review has no reason and a
    // refused one has one.
    void stateMachine_data() {
        // The values streamed into a row below must follow the order and types of these columns,
        // and QFETCH finds them by name.
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("status");  // empty: no record
        QTest::newRow("first submission waits") << kNew << QStringList{"submit"} << "1";
        QTest::newRow("passed") << kNew << QStringList{"submit", "pass"} << "2";
        QTest::newRow("refused") << kNew << QStringList{"submit", "refuse"} << "3";
        // A cancelled record remains with status "0". That is different from having no record,
        // which the table writes as an empty status.
        QTest::newRow("cancelled while pending") << kNew << QStringList{"submit", "cancel"} << "0";
        QTest::newRow("submitted again after cancelling")
            << kNew << QStringList{"submit", "cancel", "submit"} << "1";
        QTest::newRow("cancel twice")
            << kNew << QStringList{"submit", "cancel", "cancel!该认证已取消"} << "0";
        QTest::newRow("cancel after passing")
            << kNew << QStringList{"submit", "pass", "cancel!该认证已审核，无法取消"} << "2";
        QTest::newRow("cancel after refusal")
            << kNew << QStringList{"submit", "refuse", "cancel!该认证已审核，无法取消"} << "3";
        QTest::newRow("refused record submitted again") << kRefused << QStringList{"submit"} << "1";
        QTest::newRow("pending demo record cancelled") << kPending << QStringList{"cancel"} << "0";
        QTest::newRow("decided twice")
            << kNew << QStringList{"submit", "pass", "refuse!该认证不在审核中"} << "2";
        // No submission comes first, so the user has no record at all and the decision has nothing
        // to act on.
        QTest::newRow("nothing to decide") << kNew << QStringList{"pass!认证记录不存在"} << "";
        QTest::newRow("refusal without a reason")
            << kNew << QStringList{"submit", "refuseWithoutReason!拒绝时请填写原因"} << "1";
        QTest::newRow("refusal reason too long")
            << kNew << QStringList{"submit", "refuseAtLength!原因不能超过200个字符"} << "1";
        QTest::newRow("another user's record cancelled")
            << kNew << QStringList{"cancelOthers!" + kNoRecord} << "";
        QTest::newRow("another user's record resubmitted")
            << kNew << QStringList{"submitWithOthersId!" + kNoRecord} << "";
        // The user's own record is under review at that moment and must stay at "1" when the
        // cancellation names an id that does not exist.
        QTest::newRow("unknown id")
            << kNew << QStringList{"submit", "cancelUnknown!" + kNoRecord} << "1";
        QTest::newRow("change of a passed record cancelled")
            << kCertified << QStringList{"submit", "cancel"} << "2";
        QTest::newRow("change of a passed record passed")
            << kCertified << QStringList{"submit", "pass"} << "2";
        // A refused first submission ends at "3", but a refused change ends at "2" because the
        // passed record takes its place again. Cancelling a change likewise gives "2" and not "0".
        QTest::newRow("change of a passed record refused")
            << kCertified << QStringList{"submit", "refuse"} << "2";
    }
    // Plays the steps in order and checks the link between record and user after each one, refused
    // steps included, so a mismatch in the middle is caught even if a later step would hide it.
    void stateMachine() {
        QFETCH(QString, actor);
        QFETCH(QStringList, steps);
        QFETCH(QString, status);
        for (const QString& st : steps) {
            // "cancel!该认证已取消" splits into the action "cancel" and the expected message after the
            // mark. A step without a mark gives an empty second part, which means that it must
            // succeed.
            const QString action = st.section(u'!', 0, 0);
            const QString refusal = st.section(u'!', 1);
            const auto r = step(actor, action);
            if (refusal.isEmpty())
                QVERIFY2(r.code() == 200, qPrintable(action + QStringLiteral(": ") + r.msg()));
            else
                QCOMPARE(r.msg(), refusal);
            const QJsonObject cert = record(actor);
            // The user's status does not distinguish a missing record from a cancelled one: both
            // read "0".
            const QString now = cert.isEmpty() ? QStringLiteral("0") : s(cert, "status");
            QCOMPARE(s(user(actor), "certificationStatus"), now);
            if (now == u"1") QVERIFY(cert.value(u"refuseReason").isNull());
            if (now == u"3") QVERIFY(!s(cert, "refuseReason").isEmpty());
        }
        const QJsonObject cert = record(actor);
        // Here the two are told apart: no record compares as an empty string, a cancelled one as
        // "0".
        QCOMPARE(cert.isEmpty() ? QString() : s(cert, "status"), status);
        // Whatever the actor did, the other user's pending record must be untouched. This is what
        // proves that the steps aimed at record 40002 were refused without effect.
        if (actor != kPending) QCOMPARE(s(record(kPending), "status"), QStringLiteral("1"));
    }

    // Follows one new user from login through submission, approval and an approved change, keeping
    // the earlier answers so that later ones can be compared with them.
    void passingIssuesTheCertificate() {
        // The login answer carries what the certification pages read, null when unknown.
        const QJsonObject login = p->signIn(kNew, QStringLiteral("login-1")).user;
        // Tests for the key itself, since s() would read a missing key and a null alike.
        for (const char* key : {"certificationStatus", "certStatus", "isRealNameAuthentication",
                                "idCard", "idCardExpireDate"})
            QVERIFY2(login.contains(QLatin1String(key)), key);
        QVERIFY(login.value(u"idCard").isNull());
        QCOMPARE(s(login, "certificationStatus"), QStringLiteral("0"));
        ApiProbe mine = p->as(kNew);
        // Compared as a JSON boolean; converting with toBool() would let a missing answer pass as
        // false.
        QCOMPARE(mine.post(kJudge).data(), QJsonValue(false));

        // Kept for the comparisons below, because building it again would upload new pictures with
        // other ids.
        const QJsonObject sent = submission(kNew);
        const auto added = mine.postJson(kAdd, sent);
        QCOMPARE(added.code(), 200);
        const QJsonObject pending = added.data().toObject();
        for (const QString& key : kRecordKeys) QVERIFY2(pending.contains(key), qPrintable(key));
        QCOMPARE(s(pending, "status"), QStringLiteral("1"));
        for (const char* key : {"type", "cardNo", "cardImageFrontUrl", "idPhotoUrl", "authorTime"})
            QCOMPARE(s(pending, key), s(sent, key));
        // Certificate pictures exist only after approval, so the field has to be a true null here
        // and not an empty text.
        QVERIFY(pending.value(u"certPhotoUrlFront").isNull());
        // The card travels to the user's record with the submission.
        QCOMPARE(s(user(kNew), "idCard"), s(sent, "cardNo"));
        QCOMPARE(s(user(kNew), "idCardExpireDate"), s(sent, "expireDate"));
        QCOMPARE(s(user(kNew), "certStatus"), QStringLiteral("0"));

        QCOMPARE(decide(kNew, true, {}).code(), 200);
        const QJsonObject passed = record(kNew);
        // Two routes lead to the record, and once it has passed they must give the same object.
        QCOMPARE(mine.get(kIssued).data().toObject(), passed);
        QCOMPARE(s(passed, "certStatus"), QStringLiteral("1"));
        QVERIFY(!s(passed, "certNo").isEmpty());
        QVERIFY(!s(passed, "approveTime").isEmpty());
        const QJsonObject u = user(kNew);
        QCOMPARE(s(u, "isRealNameAuthentication"), QStringLiteral("1"));
        QCOMPARE(s(u, "certStatus"), QStringLiteral("1"));
        QCOMPARE(s(u, "certificationStatus"), QStringLiteral("2"));
        QCOMPARE(mine.post(kJudge).data(), QJsonValue(true));

        // The certificate is the platform's, for its holder only, and may not be deleted.
        const QString front = s(passed, "certPhotoUrlFront");
        const QString back = s(passed, "certPhotoUrlReverse");
        QVERIFY(!front.isEmpty() && front != back);
        // The preview answers with the bare file, so its body is compared byte for byte with the
        // embedded picture.
        QCOMPARE(mine.get(kPreview + front).body, embedded("service_card_front.jpg"));
        QCOMPARE(mine.get(kPreview + back).body, embedded("service_card_back.jpg"));
        QCOMPARE(p->as(kCertified).get(kPreview + front).status, 403);
        QCOMPARE(mine.get(QStringLiteral("/api/file-service/file/delete/") + front).msg(),
                 QStringLiteral("只能删除自己上传的文件"));
        // Submitted pictures stay their owner's to read, and are kept.
        QCOMPARE(mine.get(kPreview + s(passed, "idPhotoUrl")).status, 200);
        QCOMPARE(
            mine.get(QStringLiteral("/api/file-service/file/delete/") + s(passed, "idPhotoUrl"))
                .msg(),
            QStringLiteral("已提交的附件不能删除"));

        // A passed change keeps the certificate; real-name authentication stays.
        QCOMPARE(mine.postJson(kAdd, submission(kNew)).code(), 200);
        // The second submission went out without an id and was still taken as a change of the
        // passed record. The number and front picture checked next must therefore be the ones
        // first issued.
        QCOMPARE(decide(kNew, true, {}).code(), 200);
        const QJsonObject changed = record(kNew);
        QCOMPARE(s(changed, "certNo"), s(passed, "certNo"));
        QCOMPARE(s(changed, "certPhotoUrlFront"), front);
        QCOMPARE(s(user(kNew), "isRealNameAuthentication"), QStringLiteral("1"));
    }

    // A change waits beside the passed record; whether withdrawn or refused, the passed record
    // and the user's card come back as they were (a refusal with its reason).
    void changeGivesBackThePassedRecord_data() {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("cancelled") << false;
        QTest::newRow("refused") << true;
    }
    void changeGivesBackThePassedRecord() {
        QFETCH(bool, refuse);
        ApiProbe mine = p->as(kCertified);
        // Both snapshots have to be taken before the change is posted, because the submission
        // writes the new card number to the user straight away.
        const QJsonObject passed = record(kCertified);
        const QJsonObject userBefore = user(kCertified);
        QJsonObject change = submission(kCertified);
        // Names the passed record explicitly, unlike the state machine rows, which leave the id
        // null.
        change.insert(u"id", s(passed, "id"));
        change.insert(u"type", QStringLiteral("律师"));
        const auto r = mine.postJson(kAdd, change);
        QCOMPARE(r.code(), 200);
        const QJsonObject pending = r.data().toObject();
        // The record keeps its id while the change waits; changeId is what marks it as a change.
        QCOMPARE(s(pending, "id"), s(passed, "id"));
        QCOMPARE(s(pending, "type"), QStringLiteral("律师"));
        QVERIFY(!s(pending, "changeId").isEmpty());
        // Shows that the user's card really was overwritten, so the comparison with the first
        // snapshot at the end proves a restoration and not merely that nothing happened.
        QCOMPARE(s(user(kCertified), "idCard"), s(change, "cardNo"));
        // Resubmitted before its review, the change still keeps the passed record.
        QCOMPARE(mine.postJson(kAdd, change).code(), 200);

        if (refuse)
            QCOMPARE(decide(kCertified, false, QStringLiteral("律师执业证号无法核验")).code(), 200);
        else
            QCOMPARE(mine.postJson(kCancel, {{"id", s(passed, "id")}}).code(), 200);
        const QJsonObject after = record(kCertified);
        QCOMPARE(withoutVolatile(after), withoutVolatile(passed));
        // A cancelled change must leave no reason behind, while a refused one keeps the reviewer's
        // words on the passed record.
        QCOMPARE(after.value(u"refuseReason").toString(),
                 refuse ? QStringLiteral("律师执业证号无法核验") : QString());
        // The whole user object is compared, which covers the card number, its validity and the
        // status fields together.
        QCOMPARE(user(kCertified), userBefore);
    }

    void submissionChecks_data() {
        QTest::addColumn<QString>("key");
        // A JSON value and not a string, because rows need both null, written QJsonValue(), and an
        // empty text, written QJsonValue("").
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("msg");  // empty: accepted
        const QString badCard = QStringLiteral("请输入正确的18位身份证号");
        QTest::newRow("no type") << "type" << QJsonValue("") << "请选择身份类别";
        QTest::newRow("unknown type") << "type" << QJsonValue("仲裁员") << "身份类别不正确";
        QTest::newRow("every listed type, the last") << "type" << QJsonValue("其他") << "";
        QTest::newRow("no card number") << "cardNo" << QJsonValue() << "请输入身份证号";
        QTest::newRow("17 characters") << "cardNo" << QJsonValue("33010519931108024") << badCard;
        QTest::newRow("month 13") << "cardNo" << QJsonValue("330105199313080242") << badCard;
        QTest::newRow("leading zero") << "cardNo" << QJsonValue("030105199311080242") << badCard;
        // The X stands in the 17th place; it is allowed only as the 18th character.
        QTest::newRow("letter inside") << "cardNo" << QJsonValue("3301051993110802X2") << badCard;
        // The weighted sum of the first 17 digits is 233, and 233 mod 11 is 2, which calls for the
        // check character X. The number is therefore valid and is stored with a capital X.
        QTest::newRow("lower-case x last") << "cardNo" << QJsonValue("33010619870315031x") << "";
        QTest::newRow("no validity") << "expireDate" << QJsonValue("") << "请选择证件有效期";
        QTest::newRow("validity in any form") << "expireDate" << QJsonValue("长期") << "";
        QTest::newRow("organisation of 51")
            << "lawyerCoName" << QJsonValue(QString(51, u'机')) << "执业机构不能超过50个字符";
        // Together with the row above this fixes the limit from both sides: 50 characters pass and
        // 51 do not.
        QTest::newRow("organisation of 50")
            << "lawyerCoName" << QJsonValue(QString(50, u'机')) << "";
        QTest::newRow("authority of 51")
            << "authorName" << QJsonValue(QString(51, u'关')) << "发证机关不能超过50个字符";
        // Contains an escape character. The hexadecimal escape ends at the bracket, as that is no
        // hexadecimal digit, so "[2J" is ordinary text.
        QTest::newRow("certificate number with a control character")
            << "certificateId" << QJsonValue("TJY\x1b[2J") << "执业证号包含不允许的字符";
        QTest::newRow("no portrait side")
            << "cardImageFrontUrl" << QJsonValue() << "请上传身份证人像面照片";
        QTest::newRow("no ID photo") << "idPhotoUrl" << QJsonValue("") << "请上传个人证件照";
        // "others" is a placeholder which the test replaces with the id of a file uploaded by
        // another user.
        QTest::newRow("emblem side of someone else")
            << "cardImageAfterUrl" << QJsonValue("others")
            << "身份证国徽面照片不存在或不是本人上传的文件";
        QTest::newRow("certificate image never uploaded")
            << "certificationImageUrl" << QJsonValue("0123456789abcdef0123456789abcdef")
            << "执业资格证书不存在或不是本人上传的文件";
        QTest::newRow("record of someone else") << "id" << QJsonValue("40001") << kNoRecord;
        // An id that is not a number gets the same answer as a record owned by someone else.
        QTest::newRow("unknown record") << "id" << QJsonValue("4x") << kNoRecord;
    }
    // Starts from a submission that would be accepted and replaces a single field, so the answer
    // can only be due to that field.
    void submissionChecks() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, msg);
        QJsonObject b = submission(kNew);
        if (value == QJsonValue("others"))
            value = upload(kCertified, QStringLiteral("back.jpg"), embedded("zhou_back.jpg"));
        b.insert(key, value);
        const auto r = p->as(kNew).postJson(kAdd, b);
        if (!msg.isEmpty()) {
            QCOMPARE(r.msg(), msg);
            // A refused submission must leave nothing behind: no record, and no card number on the
            // user either.
            QVERIFY(record(kNew).isEmpty());
            QVERIFY(user(kNew).value(u"idCard").isNull());
            return;
        }
        QCOMPARE(r.code(), 200);
        // The validity is kept as the user's; the record does not carry it.
        const QString stored = key == u"expireDate" ? s(user(kNew), "idCardExpireDate")
                                                    : s(record(kNew), key.toLatin1().constData());
        QCOMPARE(stored, key == u"cardNo" ? value.toString().toUpper() : value.toString());
    }

    void recognitionOfTheSamples() {
        ApiProbe mine = p->as(kNew);
        const QString front = upload(kNew, "a.jpg", embedded("idcard_sample_front.jpg"));
        const QString back = upload(kNew, "b.jpg", embedded("idcard_sample_back.jpg"));
        // Whole objects are compared, so the fields that belong to the other side of the card must
        // be present and null, not left out.
        const QJsonObject portrait{{"birthday", "1993-11-08"},
                                   {"address", "东川省岚川市江北区望江路66号2幢1503室"},
                                   {"sex", "女"},
                                   {"id", "330105199311080242"},
                                   {"expiryDate", QJsonValue::Null},
                                   {"nation", "汉"},
                                   {"name", "褚云"},
                                   {"issAuthority", QJsonValue::Null},
                                   {"issDate", QJsonValue::Null}};
        const QJsonObject emblem{
            {"birthday", QJsonValue::Null}, {"address", QJsonValue::Null},
            {"sex", QJsonValue::Null},      {"id", QJsonValue::Null},
            {"expiryDate", "2037-03-15"},   {"nation", QJsonValue::Null},
            {"name", QJsonValue::Null},     {"issAuthority", "岚川市公安局江北分局"},
            {"issDate", "2017-03-15"}};
        QCOMPARE(mine.get(kRecognise + front + QStringLiteral("/1")).data().toObject(), portrait);
        QCOMPARE(mine.get(kRecognise + back + QStringLiteral("/2")).data().toObject(), emblem);
        // A sample shows one side; the other cannot be read from it.
        QCOMPARE(mine.get(kRecognise + front + QStringLiteral("/2")).msg(), kRecognitionFailed);

        // Only sides 1 and 2 exist.
        QCOMPARE(mine.get(kRecognise + front + QStringLiteral("/3")).code(), 500);
        // To another user the file is reported as missing, not as forbidden.
        QCOMPARE(p->as(kCertified).get(kRecognise + front + QStringLiteral("/1")).msg(),
                 QStringLiteral("文件不存在"));

        // The switch makes every recognition fail until it is turned off.
        QCOMPARE(p->api().postJson(kFailSwitch, {{"fail", true}}).code(), 200);
        QCOMPARE(mine.get(kRecognise + front + QStringLiteral("/1")).msg(), kRecognitionFailed);
        QCOMPARE(p->api().postJson(kFailSwitch, {{"fail", false}}).code(), 200);
        // The full result is back after switching off, so the forced failure left no trace on the
        // file.
        QCOMPARE(mine.get(kRecognise + front + QStringLiteral("/1")).data().toObject(), portrait);
    }

    // Any other picture reads as a made-up but well-formed card, the same every time.
    void recognitionOfOtherPictures() {
        ApiProbe mine = p->as(kNew);
        // Weights of the check digit of an 18-character identity number. For 330105199311080242
        // the products of the first 17 digits add up to 219, 219 mod 11 is 10, and position 10 of
        // "10X98765432" is 2, the last character.
        static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
        for (int i = 0; i < 24; ++i) {
            // The running number goes into the bytes as well as the name, so the 24 files really
            // differ in content.
            const QString file = upload(kNew, QStringLiteral("card%1.png").arg(i),
                                        QByteArray("picture ") + QByteArray::number(i));
            const auto portrait = mine.get(kRecognise + file + QStringLiteral("/1"));
            const QJsonObject card = portrait.data().toObject();
            const QString id = s(card, "id");
            // Has to come before the loop, which indexes up to position 17.
            QVERIFY2(id.size() == 18, qPrintable(id));
            int sum = 0;
            for (int k = 0; k < 17; ++k) sum += id.at(k).digitValue() * weights[k];
            QCOMPARE(id.at(17), QLatin1String("10X98765432").at(sum % 11));
            const QDate born = QDate::fromString(s(card, "birthday"), QStringLiteral("yyyy-MM-dd"));
            QVERIFY(born.isValid());
            // Characters 7 to 14 are the birth date: 19931108 in the sample number.
            QCOMPARE(id.mid(6, 8), born.toString(QStringLiteral("yyyyMMdd")));
            // The 17th digit is odd for men and even for women; the sample's 4 agrees with 女.
            QCOMPARE(s(card, "sex"),
                     id.at(16).digitValue() % 2 ? QStringLiteral("男") : QStringLiteral("女"));
            QVERIFY(!s(card, "name").isEmpty() && !s(card, "address").isEmpty());
            QVERIFY(card.value(u"expiryDate").isNull());
            // Compares the raw answers, so a second reading of the same file must repeat every
            // field.
            QCOMPARE(mine.get(kRecognise + file + QStringLiteral("/1")).body, portrait.body);

            const QJsonObject emblem =
                mine.get(kRecognise + file + QStringLiteral("/2")).data().toObject();
            const QDate issued =
                QDate::fromString(s(emblem, "issDate"), QStringLiteral("yyyy-MM-dd"));
            const QDate expires =
                QDate::fromString(s(emblem, "expiryDate"), QStringLiteral("yyyy-MM-dd"));
            QVERIFY(issued.isValid() && expires > issued);
            QVERIFY(!s(emblem, "issAuthority").isEmpty());
            QVERIFY(emblem.value(u"id").isNull());
        }
    }

    void personalDetails_data() {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("msg");  // empty: accepted and stored
        const QString locked = QStringLiteral("您已完成实名认证，无法修改姓名");
        QTest::newRow("real-name user renamed")
            << kCertified << "employeeName" << QJsonValue("周明") << locked;
        // Clients send the name along with every update, so an unchanged name has to be accepted
        // even where renaming is locked.
        QTest::newRow("real-name user keeps the name")
            << kCertified << "employeeName" << QJsonValue("周明远") << "";
        QTest::newRow("renamed before real-name authentication")
            << kNew << "employeeName" << QJsonValue("褚云舒") << "";
        QTest::newRow("empty name") << kNew << "employeeName" << QJsonValue(" ") << "请输入姓名";
        QTest::newRow("name of 11")
            << kNew << "employeeName" << QJsonValue(QString(11, u'云')) << "姓名不能超过10个字";
        QTest::newRow("name of 10")
            << kNew << "employeeName" << QJsonValue(QString(10, u'云')) << "";
        QTest::newRow("description of 101")
            << kNew << "description" << QJsonValue(QString(101, u'述'))
            << "个人简介不能超过100个字符";
        // 50 + 1 + 49 = 100: the line break counts as a character and is allowed.
        QTest::newRow("description of 100, two lines")
            << kNew << "description" << QJsonValue(QString(50, u'述') + "\n" + QString(49, u'述'))
            << "";
        QTest::newRow("stops taking orders")
            << kNew << "orderReceivingStatus" << QJsonValue("2") << "";
        QTest::newRow("unknown order status") << kNew << "orderReceivingStatus" << QJsonValue("0")
                                              << "接单状态只能为1（接单中）或2（停止接单）";
        QTest::newRow("avatar of someone else")
            << kNew << "headImgUrl" << QJsonValue("others") << "头像文件不存在或不是本人上传的文件";
        // "mine", like "others" and "document", is replaced by an uploaded file's id in the test.
        QTest::newRow("own avatar") << kNew << "headImgUrl" << QJsonValue("mine") << "";
        QTest::newRow("a document as avatar")
            << kNew << "headImgUrl" << QJsonValue("document") << "头像只能为图片";
        QTest::newRow("practice years") << kNew << "practiceYear" << QJsonValue("12") << "";
        QTest::newRow("practice years in words")
            << kNew << "practiceYear" << QJsonValue("十二") << "执业年限只能为0到99的整数";
        QTest::newRow("unknown service area")
            << kNew << "serviceAreas" << QJsonValue("330105,999999") << "服务区域不存在";
    }
    // Sends the user's present values with one of them replaced, then compares the entire user
    // object, so side effects on other fields are caught as well as a wrong value in the changed
    // one.
    void personalDetails() {
        QFETCH(QString, actor);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, msg);
        if (value == QJsonValue("others"))
            value = upload(kCertified, QStringLiteral("a.png"), embedded("id_photo.jpg"));
        else if (value == QJsonValue("mine"))
            value = upload(actor, QStringLiteral("a.jpg"), embedded("id_photo.jpg"));
        else if (value == QJsonValue("document"))
            value = upload(actor, QStringLiteral("a.pdf"), QByteArray("%PDF-1.4"));
        const QJsonObject before = user(actor);
        // The client sends its whole working copy.
        QJsonObject b;
        for (const char* k : {"employeeName", "headImgUrl", "description", "orderReceivingStatus",
                              "practiceYear", "serviceAreas", "serviceAreasName"})
            b.insert(QLatin1String(k), before.value(QLatin1String(k)));
        b.insert(u"serviceAreaList", QJsonValue::Null);
        b.insert(key, value);
        const auto r = p->as(actor).postJson(kUpdateInfo, b);
        if (!msg.isEmpty()) {
            QCOMPARE(r.msg(), msg);
            // A refused update must not store part of the form, although the other fields were
            // acceptable.
            QCOMPARE(user(actor), before);
            return;
        }
        QCOMPARE(r.code(), 200);
        // The expected user is the old one with just this key replaced, so the value has to be
        // stored exactly as sent.
        QJsonObject expected = before;
        expected.insert(key, value);
        QCOMPARE(user(actor), expected);
        // Unlike certification pictures, an avatar must be readable by other users.
        if (key == u"headImgUrl")  // shown beside the name to others
            QCOMPARE(p->as(kCertified).get(kPreview + value.toString()).status, 200);
    }

    // Figures in yuan from cents: withdrawable bills are in no live application (refused and
    // cancelled ones let theirs go), in review those of "0", withdrawn those of "1".
    void earnings_data() {
        QTest::addColumn<QString>("change");  // SQL run first, empty for the demo data
        QTest::addColumn<qint64>("free");
        QTest::addColumn<qint64>("reviewing");
        QTest::addColumn<qint64>("paid");
        // The three amounts are cents. The rows below move bills between them, so the total stays
        // at 400050 throughout.
        QTest::newRow("demo") << "" << 180050LL << 80000LL << 140000LL;
        // Application 891005 holds 80000 cents. Paying it moves them from review to paid: 140000 +
        // 80000 = 220000.
        QTest::newRow("under review paid")
            << "UPDATE withdrawal_applications SET status = '1' WHERE id = 891005" << 180050LL
            << 0LL << 220000LL;
        // Refusing it returns the same 80000 to the withdrawable amount: 180050 + 80000 = 260050.
        QTest::newRow("under review refused")
            << "UPDATE withdrawal_applications SET status = '2' WHERE id = 891005" << 260050LL
            << 0LL << 140000LL;
        QTest::newRow("under review cancelled")
            << "UPDATE withdrawal_applications SET status = '3' WHERE id = 891005" << 260050LL
            << 0LL << 140000LL;
        // Bill 890005 is worth 30000 cents, so the free amount falls to 150050 and the amount in
        // review rises to 110000.
        QTest::newRow("a released bill applied for again")
            << "INSERT INTO withdrawal_applications (id, apply_no, applier_id, status, "
               "apply_time) VALUES (891100, 'TX-T', 20001, '0', 0); "
               "INSERT INTO withdrawal_bills (application_id, bill_id) VALUES (891100, 890005)"
            << 150050LL << 110000LL << 140000LL;
    }
    void earnings() {
        QFETCH(QString, change);
        QFETCH(qint64, free);
        QFETCH(qint64, reviewing);
        QFETCH(qint64, paid);
        // Runs the statements one at a time; an empty change yields no pieces and leaves the demo
        // data alone. The split is purely textual, so a semicolon inside a quoted value would
        // break a statement in two.
        for (const QString& sql : change.split(u';', Qt::SkipEmptyParts))
            p->server().database().exec(sql.trimmed());
        const QJsonObject mine = p->as(kCertified).get(kEarnings).data().toObject();
        QCOMPARE(cents(mine.value(u"canWithdrawal")), free);
        QCOMPARE(cents(mine.value(u"inReviewWithdrawal")), reviewing);
        QCOMPARE(cents(mine.value(u"totalWithdrawal")), paid);
        const QJsonObject none = p->as(kNew).get(kEarnings).data().toObject();
        // A user without bills gets three zeros, not nulls or missing keys. The outer parentheses
        // keep the macro from taking the commas inside the braces as separators of its arguments.
        QCOMPARE(none, (QJsonObject{{"canWithdrawal", 0.0},
                                    {"inReviewWithdrawal", 0.0},
                                    {"totalWithdrawal", 0.0}}));
    }

    // A bill under review or paid cannot be asked for by a second application.
    void billInOneLiveApplication() {
        auto& db = p->server().database();
        // The application itself is valid and goes in without a status, so the column's default
        // applies. Only the bills added next are expected to be turned down.
        db.exec(
            QStringLiteral("INSERT INTO withdrawal_applications (id, apply_no, applier_id, "
                           "apply_time) VALUES (891100, 'TX-T', 20001, 0)"));
        // The refusal comes from the database itself, since no HTTP request is involved. Its
        // counterpart is the earnings row in which a bill without a live application is accepted.
        for (const int bill : {890006, 890001})  // under review; paid
            QVERIFY_THROWS_EXCEPTION(
                DbError, db.exec(QStringLiteral("INSERT INTO withdrawal_bills (application_id, "
                                                "bill_id) VALUES (891100, ?)"),
                                 {bill}));
    }
};

// Supplies main() without a graphical application. The include after it is needed because a class
// with Q_OBJECT that is defined in a source file gets its generated code from there.
QTEST_GUILESS_MAIN(TstCertification)
#include "tst_certification.moc"
