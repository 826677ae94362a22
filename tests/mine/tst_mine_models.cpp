/*
 * Drives the models behind the personal centre pages against an HTTP server running inside the
 * test process, so real requests travel over loopback and come back with answers held in fields of
 * the test object. A test sets those fields, calls a model, lets the event loop run until the
 * reply has been applied, then compares the model's state, the last toast text and sometimes the
 * captured request body. Server, clients and services are built once and shared by the tests. The
 * reset before a test covers the failure flags, the toast and the list of updates, but not the
 * JSON answers, which stay until another test replaces them.
 */
#include <QBuffer>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "crafted_server.h"
#include "manager/session.h"
#include "manager/storage_manager.h"
#include "model/entity/certification_info.h"
#include "model/entity/earnings_records.h"
#include "net/api/base_http.h"
#include "net/service/expenditure_service.h"
#include "net/service/file_service.h"
#include "net/service/user_service.h"
#include "test_timing.h"
#include "ui/pages/mine/certification_model.h"
#include "ui/pages/mine/electronic_certificate_model.h"
#include "ui/pages/mine/info_model.h"
#include "ui/pages/mine/mine_model.h"
#include "util/event_bus.h"
#include "util/money.h"
#include "util/my_toast.h"

namespace {
// The data goes in unquoted, so it must itself be valid JSON text: envelope("null") gives
// {"code":200,"msg":"ok","data":null}.
QByteArray envelope(const QByteArray& data) {
    return R"({"code":200,"msg":"ok","data":)" + data + "}";
}
// The HTTP status stays 200 when this is sent; only the code inside the body says that the call
// was refused. The message is inserted without escaping, so it must not contain quotes or
// backslashes.
QByteArray refusal(const QString& msg) {
    return QStringLiteral(R"({"code":500,"msg":"%1","data":null})").arg(msg).toUtf8();
}
// Encodes a real picture in memory, because the certificate page has to decode what it receives.
// The buffer must be open for writing before save can put bytes into it.
QByteArray jpeg() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}
// Describes a file the platform already holds: stored("f") has id "f" and name "f.jpg", and the
// other fields keep their defaults. Handing it to setInitialFile puts an upload slot in its
// finished state without a request.
FileUploadInfo stored(const QString& id) {
    FileUploadInfo f;
    f.id = id;
    f.fileName = id + QStringLiteral(".jpg");
    return f;
}
}  // namespace

// The personal centre's models against a platform whose answers the test decides.
class TestMineModels : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QHttpServer m_server;
    // The services are built on raw pointers to the two clients. Members are destroyed in reverse
    // order of declaration, so the services go first, then the clients, then the server; keep this
    // order when adding one.
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<FileClient> m_fileClient;
    std::unique_ptr<UserService> m_users;
    std::unique_ptr<FileService> m_files;
    std::unique_ptr<ExpenditureService> m_expenditure;
    // Raw JSON placed in the data field of the getByEmployee reply; "null" is a user without a
    // record. A test that depends on this answer sets it itself, since init leaves it alone.
    QByteArray m_certification = "null";
    QByteArray m_recognition = "null";
    bool m_recognitionFails = false;
    QByteArray m_mediationCertification = "null";
    // Picture bytes by file id. An id that is not in the map is answered with an empty body, still
    // labelled image/jpeg.
    QMap<QString, QByteArray> m_previews;
    QByteArray m_figures = "{}";
    bool m_figuresFail = false;
    bool m_updateFails = false;
    // Bodies sent to updateEmployeeInfo in order of arrival, refused ones included.
    QList<QByteArray> m_updates;
    // Survives from one test to the next, so a test that wants to see an empty body has to clear
    // it first.
    QByteArray m_lastCertificationBody;
    QString m_lastToast;

    QHttpServerResponse json(const QByteArray& data) {
        return QHttpServerResponse("application/json", envelope(data));
    }

private slots:
    // Runs once, before the first test. The order matters towards the end: the port is known only
    // after listen, and the clients need it in their base URL.
    void initTestCase() {
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        UserInfo u;
        u.id = "u1";
        u.mobile = "13800000012";
        u.employeeName = "褚云";
        u.accessToken = "t";
        // Differs from the number ending in 002X that the refused record carries, so a test can
        // tell which of the two sources filled the card number.
        u.idCard = "110101199003070011";
        Session::instance().setUser(u);
        connect(&MyToast::instance(), &MyToast::toastRequested, this,
                [this](const QString& text) { m_lastToast = text; });
        connect(&MyToast::instance(), &MyToast::overlayRequested, this,
                [this](MyToast::OverlayKind, const QString& text) {
                    // Overlays can arrive without text. Ignoring those keeps the last real message
                    // available for the comparison that follows.
                    if (!text.isEmpty()) m_lastToast = text;
                });
        const QString api = "/api/user-service/";
        // The handlers read the fields when a request arrives, not when the route is registered,
        // so a test can change the answer between two calls on the same model. They run on the
        // test's own thread, which means nothing is answered until the test waits and lets the
        // event loop turn.
        m_server.route(api + "certification/getByEmployee",
                       [this] { return json(m_certification); });
        m_server.route(api + "certification/getMediationCertification",
                       [this] { return json(m_mediationCertification); });
        m_server.route(api + "certification/addCertification", [this](const QHttpServerRequest& r) {
            m_lastCertificationBody = r.body();
            return json(R"({"id":"c1","status":"1","cardNo":"110101199003070011"})");
        });
        // Both path arguments are ignored: whichever file and side are asked for, the answer is
        // the one the test has set.
        m_server.route(api + "companyI/getIdCardInfoById/<arg>/<arg>",
                       [this](const QString&, const QString&) {
                           if (m_recognitionFails)
                               return QHttpServerResponse("application/json", refusal("识别失败"));
                           return json(m_recognition);
                       });
        m_server.route(api + "employeeI/updateEmployeeInfo", [this](const QHttpServerRequest& r) {
            // Recorded before the failure flag is looked at, so the body of a refused save can be
            // examined as well.
            m_updates << r.body();
            if (m_updateFails) return QHttpServerResponse("application/json", refusal("简介过长"));
            return json("null");
        });
        m_server.route("/api/order-service/expenditureBill/countPWithdrawalAmount", [this] {
            if (m_figuresFail) return QHttpServerResponse("application/json", refusal("统计出错"));
            return json(m_figures);
        });
        m_server.route("/api/file-service/file/preview/<arg>", [this](const QString& id) {
            return QHttpServerResponse("image/jpeg", m_previews.value(id));
        });
        // The reply is fixed, so a file sent through the shared file client always ends up stored
        // as "up1".
        m_server.route("/api/file-service/file/upload", [] {
            return QHttpServerResponse(
                "application/json",
                envelope(R"({"fileId":"up1","id":"up1","fileName":"a.jpg","fileSuffix":"jpg"})"));
        });
        // No port is given, so the system picks a free one and parallel runs do not collide. The
        // return value is 0 when listening fails, which the next check catches.
        const quint16 port = m_server.listen(QHostAddress::LocalHost);
        QVERIFY(port);
        const QString base = QStringLiteral("http://127.0.0.1:%1/api").arg(port);
        m_client = std::make_unique<ApiClient>(base);
        m_fileClient = std::make_unique<FileClient>(base);
        m_users = std::make_unique<UserService>(m_client.get());
        m_files = std::make_unique<FileService>(m_client.get(), m_fileClient.get());
        m_expenditure = std::make_unique<ExpenditureService>(m_client.get());
    }

    // Qt Test calls this before every test function and again before each data row, so a flag set
    // by one row cannot reach the next.
    void init() {
        m_lastToast.clear();
        m_recognitionFails = false;
        m_updateFails = false;
        m_figuresFail = false;
        m_updates.clear();
    }

    // Amounts are whole cents; a zero is never signed.
    void money_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("shown");
        // A single decimal counts as tenths: .8 is 80 cents, which makes 123456780 in all.
        QTest::newRow("grouping") << "1234567.8" << qint64(123456780) << "1,234,567.80";
        // 0.105 is 10.5 cents and rounds away from zero to 11.
        QTest::newRow("third decimal rounds") << "0.105" << qint64(11) << "0.11";
        QTest::newRow("negative cents") << "-0.05" << qint64(-5) << "-0.05";
        QTest::newRow("negative zero") << "-0.00" << qint64(0) << "0.00";
        QTest::newRow("whole") << "12" << qint64(1200) << "12.00";
    }
    void money() {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        QFETCH(QString, shown);
        // The expected value is wrapped in an optional, so a text that fails to parse fails the
        // row instead of passing as some default amount.
        QCOMPARE(Money::centsFromText(text), std::optional<qint64>(cents));
        // Formats the expected cents rather than the parsed ones, so the two directions are
        // checked independently.
        QCOMPARE(Money::format(cents), shown);
    }

    // Figures come as numbers or numeric text; anything else counts as nothing.
    void cashStat_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("can");
        QTest::addColumn<qint64>("review");
        QTest::addColumn<qint64>("total");
        QTest::newRow("numbers")
            << QByteArray(
                   R"({"canWithdrawal":2356.5,"inReviewWithdrawal":800,"totalWithdrawal":0.1})")
            << qint64(235650) << qint64(80000) << qint64(10);
        // 19.99 times 100 in binary floating point lands just below 1999, so a conversion that
        // truncated would give 1998 and fail here. The other two fields show that text which is no
        // number and an explicit null both become 0.
        QTest::newRow("texts")
            << QByteArray(
                   R"({"canWithdrawal":"19.99","inReviewWithdrawal":"x","totalWithdrawal":null})")
            << qint64(1999) << qint64(0) << qint64(0);
        QTest::newRow("no object") << QByteArray("null") << qint64(0) << qint64(0) << qint64(0);
    }
    void cashStat() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, can);
        QFETCH(qint64, review);
        QFETCH(qint64, total);
        // The parse result is dereferenced without a check, so the JSON in a row must be well
        // formed; only the kind of value inside may be unexpected.
        const CashStat s = CashStat::fromJson(*JsonText::parse(json));
        QCOMPARE(s.canWithdrawal, can);
        QCOMPARE(s.inReviewWithdrawal, review);
        QCOMPARE(s.totalWithdrawal, total);
    }

    void labels_data() {
        QTest::addColumn<bool>("certificate");  // else the certification menu label
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("cert empty") << true << ""
                                    << "未发放";
        QTest::newRow("cert text") << true << "abc"
                                   << "未发放";
        QTest::newRow("cert 4") << true << "4"
                                << "审核不通过";
        // A number outside the known codes gets the same label as no code at all.
        QTest::newRow("cert 9") << true << "9"
                                << "未发放";
        QTest::newRow("pending") << false << "1"
                                 << "资质认证审核中";
        QTest::newRow("passed") << false << "2"
                                << "已完成资质认证";
        QTest::newRow("refused") << false << "3"
                                 << "资质认证失败";
        QTest::newRow("other") << false << "0"
                               << "未资质认证";
    }
    void labels() {
        QFETCH(bool, certificate);
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(certificate ? eCertStatusLabel(code) : CertificationStatusNs::menuLabel(code),
                 label);
        // An absent code must read the same as an empty one. The table's string column cannot
        // express "absent", so that case rides along with the empty row.
        if (certificate && code.isEmpty()) QCOMPARE(eCertStatusLabel(std::nullopt), label);
    }

    void texts_data() {
        QTest::addColumn<QString>("kind");
        // Only the "names" rows use the whole list. The other two kinds read just the first entry,
        // so their rows need at least one.
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QString>("shown");
        // Names keep their order, and a repeated one is not merged.
        QTest::newRow("names by position") << "names" << QStringList{"A", "B", "A"} << "A,B,A";
        QTest::newRow("no organisation") << "names" << QStringList{} << "您还没有加入任何机构";
        // The first three and last four characters stay visible and the 11 between them become
        // stars, which keeps the length at 18.
        QTest::newRow("masked number")
            << "mask" << QStringList{"11010119900307002X"} << "110***********002X";
        // Three plus four visible characters would reveal all seven, so a number this short is
        // starred completely.
        QTest::newRow("short number") << "mask" << QStringList{"1234567"} << "*******";
        QTest::newRow("date and time")
            << "date" << QStringList{"2018-04-20 00:00:00"} << "2018-04-20";
        // This text is longer than a date too, but it has no time part. Cutting blindly after ten
        // characters would lose the end of the range.
        QTest::newRow("date kept as sent")
            << "date" << QStringList{"2021.03.15-2041.03.15"} << "2021.03.15-2041.03.15";
        QTest::newRow("long-term kept") << "date" << QStringList{"长期"} << "长期";
    }
    void texts() {
        QFETCH(QString, kind);
        QFETCH(QStringList, input);
        QFETCH(QString, shown);
        if (kind == "names") {
            QList<Company> companies;
            for (const QString& n : input) {
                Company c;
                c.companyName = n;
                companies << c;
            }
            QCOMPARE(MineTexts::organisationNames(companies), shown);
        } else if (kind == "mask") {
            QCOMPARE(CertificationTexts::maskIdNumber(input.first()), shown);
        } else {
            QCOMPARE(CertificationTexts::shownDate(input.first()), shown);
        }
    }

    // Step 1 stops at the first problem, in the order the user hears them. "uploading" is an
    // upload the platform never answers; "failed" one it refused.
    void stepOne_data() {
        // The first two columns give the state of an upload slot: "none", "uploading", "failed" or
        // "done". An empty message means that the step is complete.
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("cardNo");
        QTest::addColumn<QString>("expire");
        QTest::addColumn<QString>("message");
        // The check character is right: the weighted sum of the first 17 digits is 156, which
        // leaves 2 when divided by 11, and 2 stands for X.
        const QString ok = "11010119900307002X";
        // Everything else is missing too, so this row also shows that an unfinished front upload
        // is reported before any other problem.
        QTest::newRow("front uploading") << "uploading"
                                         << "none"
                                         << ""
                                         << ""
                                         << "正在上传身份证人像面照片，请稍后再试";
        QTest::newRow("front failed") << "failed"
                                      << "done" << ok << "2040-01-01"
                                      << "正在上传身份证人像面照片，请稍后再试";
        QTest::newRow("no front") << "none"
                                  << "none" << ok << "2040-01-01"
                                  << "请上传身份证人像面照片";
        QTest::newRow("back uploading") << "done"
                                        << "uploading" << ok << "2040-01-01"
                                        << "正在上传身份证国徽面照片，请稍后再试";
        QTest::newRow("no back") << "done"
                                 << "none"
                                 << ""
                                 << ""
                                 << "请上传身份证国徽面照片";
        QTest::newRow("no number") << "done"
                                   << "done"
                                   << ""
                                   << ""
                                   << "请输入身份证号";
        QTest::newRow("17 characters") << "done"
                                       << "done" << ok.left(17) << "2040-01-01"
                                       << "请输入正确的18位身份证号";
        // The first 17 digits have the weighted sum 154, which leaves 0 when divided by 11 and
        // calls for a final 1. The 6 is wrong although length and digits look right.
        QTest::newRow("bad check character") << "done"
                                             << "done"
                                             << "110101199003070016"
                                             << "2040-01-01"
                                             << "请输入正确的18位身份证号";
        QTest::newRow("no validity") << "done"
                                     << "done" << ok << ""
                                     << "请选择证件有效期";
        // The same valid number as above; the check must accept the final letter in either case.
        QTest::newRow("lower-case x") << "done"
                                      << "done"
                                      << "11010119900307002x"
                                      << "2040-01-01"
                                      << "";
    }
    void stepOne() {
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(QString, cardNo);
        QFETCH(QString, expire);
        QFETCH(QString, message);
        // Declared before the client, service and model that use it, so it is destroyed after
        // them, even with an upload still open.
        RawServer silent(RawServer::Mode::neverAnswer);
        CraftedServer refusing;
        refusing.reply("/file-service/file/upload", 500, "{}");
        const bool uploading = front == "uploading" || back == "uploading";
        // Both sides share one file client, so a row cannot combine "uploading" with "failed": the
        // whole row talks either to the silent server or to the refusing one.
        FileClient files(uploading ? silent.baseUrl() : refusing.baseUrl());
        FileService service(m_client.get(), &files);
        CertificationModel model(m_users.get(), &service);
        const QString picture = m_dir.filePath("card.jpg");
        QFile f(picture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jpeg());
        f.close();
        // "done" needs no network, while the other two states start a genuine upload. Only
        // "failed" waits, because the refusal has to arrive before the model is asked; "uploading"
        // must be caught while it is open. "none" leaves the slot untouched.
        const auto put = [&](FileSingleUploadController* c, const QString& state) {
            if (state == "done") c->setInitialFile(stored("f"));
            if (state == "uploading" || state == "failed") c->setFile(picture);
            if (state == "failed")
                QVERIFY(QTest::qWaitFor([c] { return c->item() && c->item()->failed(); },
                                        scaledMs(5000)));
        };
        put(model.frontFile(), front);
        put(model.backFile(), back);
        model.setCardNo(cardNo);
        if (!expire.isEmpty())
            model.chooseExpireDate(QDateTime(QDate::fromString(expire, Qt::ISODate), {}));
        // No problem is an empty optional, mapped here to an empty string so that it matches the
        // table's empty message.
        QCOMPARE(model.stepOneProblem().value_or(QString()), message);
        // The step advances only when nothing is wrong. Otherwise the model stays on step 1 and
        // shows the same text that stepOneProblem returned.
        QCOMPARE(model.nextStep(), message.isEmpty());
        QCOMPARE(model.step(), message.isEmpty() ? 2 : 1);
        if (!message.isEmpty()) QCOMPARE(m_lastToast, message);
    }

    void stepTwo_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("message");
        QTest::newRow("no category") << ""
                                     << "done"
                                     << "done"
                                     << "请选择身份类别";
        QTest::newRow("certificate uploading") << "律师"
                                               << "uploading"
                                               << "done"
                                               << "正在上传执业资格证书，请稍后再试";
        // Both pictures are missing, so the row also fixes that the certificate is asked for
        // before the photo.
        QTest::newRow("no certificate") << "律师"
                                        << "none"
                                        << "none"
                                        << "请上传执业资格证书";
        QTest::newRow("photo uploading") << "律师"
                                         << "done"
                                         << "uploading"
                                         << "正在上传证件照，请稍后再试";
        QTest::newRow("no photo") << "律师"
                                  << "done"
                                  << "none"
                                  << "请上传个人证件照";
        QTest::newRow("complete") << "其他"
                                  << "done"
                                  << "done"
                                  << "";
    }
    void stepTwo() {
        QFETCH(QString, type);
        QFETCH(QString, certificate);
        QFETCH(QString, photo);
        QFETCH(QString, message);
        RawServer silent(RawServer::Mode::neverAnswer);
        FileClient files(silent.baseUrl());
        FileService service(m_client.get(), &files);
        CertificationModel model(m_users.get(), &service);
        const QString picture = m_dir.filePath("cert.jpg");
        QFile f(picture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jpeg());
        f.close();
        for (auto [c, state] : {std::pair{model.certificateFile(), certificate},
                                std::pair{model.idPhotoFile(), photo}}) {
            if (state == "done") c->setInitialFile(stored("f"));
            if (state == "uploading") c->setFile(picture);
        }
        // The category is chosen by position, not by text; indexOf gives -1 for a text that is not
        // among the choices.
        model.chooseType(model.typeChoices().indexOf(type));
        QCOMPARE(model.stepTwoProblem().value_or(QString()), message);
        // The complete row ends here, before submit, so it sends nothing to the platform.
        if (message.isEmpty()) return;
        // An earlier test may have left a body behind, and init does not clear it.
        m_lastCertificationBody.clear();
        QVERIFY(!model.submit());
        QCOMPARE(m_lastToast, message);
        QVERIFY(m_lastCertificationBody.isEmpty());
    }

    // A user who never certified: the number from the signed-in user, the rest empty; the
    // submission carries both steps in the platform's order and no record id.
    void neverCertifiedSubmits() {
        m_certification = "null";
        CertificationModel model(m_users.get(), m_files.get());
        model.getCertificationStatus();
        QVERIFY(QTest::qWaitFor([&] { return model.isIdle(); }, scaledMs(5000)));
        QVERIFY(model.showsSteps());
        QCOMPARE(model.cardNo(), QString("110101199003070011"));
        QCOMPARE(model.expireDate(), QString());
        QVERIFY(model.frontFile()->isEmpty());
        // The ids derive from addresses, so they change between runs and may even coincide.
        // Nothing below compares them; the slots only have to count as filled.
        for (auto* c :
             {model.frontFile(), model.backFile(), model.certificateFile(), model.idPhotoFile()})
            c->setInitialFile(stored("p" + QString::number(quintptr(c) % 97)));
        model.chooseExpireDate(QDateTime(QDate(2041, 3, 15), {}));
        QVERIFY(model.nextStep());
        // The position in typeChoices that the submitted body must turn into the category text
        // checked at the end.
        model.chooseType(3);
        model.setLawyerCoName("岚川市江北区人民调解委员会");
        // Created after nextStep, so the move from step 1 to step 2 is not counted; the signal
        // awaited below belongs to the submission.
        QSignalSpy step(&model, &CertificationModel::stepChanged);
        QVERIFY(model.submit());
        QVERIFY(step.wait(scaledMs(5000)));
        QCOMPARE(model.step(), 3);
        // getByEmployee would still answer null at this point, so the pending status cannot come
        // from reading the record again.
        QCOMPARE(model.statusLabel(), QString("等待审核"));
        QCOMPARE(model.statusAction(), QString("取消审核"));
        QCOMPARE(model.statusCardNo(), QString("110***********0011"));
        const Json body = *JsonText::parse(m_lastCertificationBody);
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The expected list is not alphabetical, so this checks the order in which the fields are
        // written as well as their presence.
        QCOMPARE(keys, (QStringList{"id", "lawyerCoName", "type", "certificateId", "authorName",
                                    "authorTime", "cardNo", "expireDate", "cardImageFrontUrl",
                                    "cardImageAfterUrl", "certificationImageUrl",
                                    "cardImageFrontName", "cardImageAfterName",
                                    "certificationImageName", "idPhotoUrl", "idPhotoName"}));
        // The key has to be there with a null value; leaving it out would already fail the list
        // above.
        QVERIFY(body["id"].is_null());
        QVERIFY(body["type"] == Json("人民调解员"));
        QVERIFY(body["expireDate"] == Json("2041-03-15"));
    }

    // A refused record opens on its status with the reason; starting again fills every field
    // from it (pictures included) and sends its id back.
    void refusedRecordStartsAgain() {
        // The record's card number differs from the one inside employee, which shows that the
        // record's own wins. The expiry date exists only inside employee, and two of the pictures
        // come without a file name.
        m_certification = R"({"id":"c9","status":"3","refuseReason":"照片模糊","type":"律师",
            "cardNo":"11010119900307002X","authorTime":"2018-04-20 00:00:00",
            "cardImageFrontUrl":"f1","cardImageFrontName":"正面.jpg","cardImageAfterUrl":"f2",
            "certificationImageUrl":"f3","idPhotoUrl":"f4","idPhotoName":"照片.jpg",
            "employee":{"id":"u1","idCard":"110101199003070011","idCardExpireDate":"2041.03.15"}})";
        CertificationModel model(m_users.get(), m_files.get());
        model.getCertificationStatus();
        QVERIFY(QTest::qWaitFor([&] { return model.isIdle(); }, scaledMs(5000)));
        QVERIFY(!model.showsSteps());
        QCOMPARE(model.statusLabel(), QString("认证失败"));
        QCOMPARE(model.refuseReason(), QString("照片模糊"));
        QCOMPARE(model.statusAction(), QString("重新认证"));
        // Rows count from 0, so this is the fifth: authorTime with its time part cut off.
        QCOMPARE(model.detailRows().at(4).toMap().value("value").toString(), QString("2018-04-20"));
        model.statusActionTriggered();
        // Both conditions are needed: the model was already idle before the action, so idleness
        // alone could end the wait too early.
        QVERIFY(
            QTest::qWaitFor([&] { return model.isIdle() && model.showsSteps(); }, scaledMs(5000)));
        QCOMPARE(model.step(), 1);
        QCOMPARE(model.cardNo(), QString("11010119900307002X"));
        QCOMPARE(model.expireDate(), QString("2041.03.15"));  // kept as the platform wrote it
        QCOMPARE(model.type(), QString("律师"));
        QCOMPARE(model.idPhotoFile()->uploadInfo()->id, QString("f4"));
        // The values taken from the record satisfy step 1 as they are, including the dotted date,
        // with no new upload.
        QVERIFY(model.nextStep());
        QVERIFY(model.submit());
        QVERIFY(QTest::qWaitFor([&] { return model.step() == 3; }, scaledMs(5000)));
        QVERIFY((*JsonText::parse(m_lastCertificationBody))["id"] == Json("c9"));
        // init does not restore this answer, so the test puts back the "no record" state itself.
        m_certification = "null";
    }

    // Recognition fills only what it read; a failure changes nothing and says nothing.
    void recognitionNeverWipes_data() {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("cardNo");
        QTest::addColumn<QString>("expire");
        QTest::newRow("portrait read")
            << true << QByteArray(R"({"id":"11010119900307002X"})") << false << "11010119900307002X"
            << "typed";
        QTest::newRow("portrait empty")
            << true << QByteArray(R"({"id":"","name":"褚云"})") << false << "typed"
            << "typed";
        // The date appears exactly as recognition returned it, without separators being added.
        QTest::newRow("emblem read")
            << false << QByteArray(R"({"expiryDate":"20410315"})") << false << "typed"
            << "20410315";
        QTest::newRow("emblem null")
            << false << QByteArray(R"({"expiryDate":null})") << false << "typed"
            << "typed";
        // The answer column has no effect here, because the handler refuses before it looks at it.
        QTest::newRow("failure") << true << QByteArray("null") << true << "typed"
                                 << "typed";
    }
    void recognitionNeverWipes() {
        QFETCH(bool, portrait);
        QFETCH(QByteArray, answer);
        QFETCH(bool, fails);
        QFETCH(QString, cardNo);
        QFETCH(QString, expire);
        m_recognition = answer;
        m_recognitionFails = fails;
        CertificationModel model(m_users.get(), m_files.get());
        model.setCardNo("typed");
        model.chooseExpireDate(QDateTime(QDate(2040, 1, 1), {}));
        const QString picture = m_dir.filePath("side.jpg");
        QFile f(picture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jpeg());
        f.close();
        auto* c = portrait ? model.frontFile() : model.backFile();
        // Connected before setFile so that the signal cannot be missed.
        QSignalSpy uploaded(c, &FileSingleUploadController::uploaded);
        c->setFile(picture);
        QVERIFY(uploaded.wait(scaledMs(5000)));
        // Every request the upload started (the recognition) is over for its caller.
        if (m_client->requestsInFlight() > 0) {
            // Waited for only while a request is open; with none left there would be no signal to
            // come and the wait would run into its limit.
            QSignalSpy drained(m_client.get(), &BaseHttp::drained);
            QVERIFY(drained.wait(scaledMs(5000)));
        }
        QCOMPARE(model.cardNo(), cardNo);
        QCOMPARE(model.expireDate(), expire == "typed" ? QString("2040-01-01") : expire);
        if (fails) QVERIFY(m_lastToast.isEmpty());
    }

    // The figures: a failure keeps what was shown; "amountChanged" loads them again.
    void figures() {
        // Numbers and numeric text are mixed on purpose, so both forms pass through the whole path
        // from reply to displayed amount.
        m_figures =
            R"({"canWithdrawal":2356.5,"inReviewWithdrawal":"800","totalWithdrawal":12480})";
        MineModel model(m_expenditure.get());
        QCOMPARE(model.inReviewText(), QString("0.00"));
        model.initData();
        QVERIFY(
            QTest::qWaitFor([&] { return model.withdrawnText() == "12,480.00"; }, scaledMs(5000)));
        QCOMPARE(model.withdrawableText(), QString("2,356.50"));
        QCOMPARE(model.inReviewText(), QString("800.00"));
        m_figuresFail = true;
        // wait accepts only a signal sent after it starts, so one emitted while
        // loadIncomeStatistics is still running does not end it.
        QSignalSpy changed(&model, &BaseModel::changed);
        model.loadIncomeStatistics();
        QVERIFY(changed.wait(scaledMs(5000)));
        QVERIFY(model.isError());
        QCOMPARE(m_lastToast, QString("统计出错"));
        QCOMPARE(model.withdrawableText(), QString("2,356.50"));
        m_figuresFail = false;
        // The withdrawable amount differs from the 2,356.50 kept after the failure, which is what
        // makes the reload visible to the wait below.
        m_figures = R"({"canWithdrawal":0,"inReviewWithdrawal":0,"totalWithdrawal":12480})";
        // The model is not called directly; the event alone must make it load. Success must also
        // clear the error state, as the idle check afterwards shows.
        EventBus::instance().commit(EventBus::kAmountChanged);
        QVERIFY(
            QTest::qWaitFor([&] { return model.withdrawableText() == "0.00"; }, scaledMs(5000)));
        QVERIFY(model.isIdle());
        // Entry 1 opens the certification panel and leaves the choice as it was.
        QVERIFY(model.choose(1));
        QCOMPARE(model.selectedIndex(), 0);
        // An entry without a panel returns false and becomes the selected one, the reverse of
        // entry 1.
        QVERIFY(!model.choose(5));
        QCOMPARE(model.selectedIndex(), 5);
    }

    // A save that fails shows the saved value again; the same status sends nothing.
    void personalDetails() {
        InfoModel model(m_users.get(), m_files.get());
        QCOMPARE(model.name(), QString("褚云"));
        // The argument is a position, not a status: 0 stands for "1" and 1 for "2", as the last
        // check of this test shows. The return value says whether a request was started.
        QVERIFY(!model.upReceiveStatus(0));  // "1" already
        QVERIFY(m_updates.isEmpty());
        m_updateFails = true;
        QSignalSpy updated(&model, &InfoModel::updated);
        QVERIFY(model.upUserDesc("太长的简介"));
        QCOMPARE(model.description(), QString("太长的简介"));  // while it is being sent
        QVERIFY(updated.wait(scaledMs(5000)));
        QCOMPARE(updated.last().first().toBool(), false);
        // The signed-in user was set up without a description, so falling back to the saved value
        // means an empty text.
        QCOMPARE(model.description(), QString());
        QCOMPARE(m_lastToast, QString("简介过长"));
        const Json body = *JsonText::parse(m_updates.last());
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // A change to one field still sends the whole set in this fixed order.
        QCOMPARE(keys, (QStringList{"employeeName", "headImgUrl", "description",
                                    "orderReceivingStatus", "practiceYear", "serviceAreas",
                                    "serviceAreasName", "serviceAreaList"}));
        m_updateFails = false;
        QVERIFY(model.upReceiveStatus(1));
        // The spy already holds the failed save; wait looks for a further signal, not for that
        // one.
        QVERIFY(updated.wait(scaledMs(5000)));
        QVERIFY((*JsonText::parse(m_updates.last()))["orderReceivingStatus"] == Json("2"));
    }

    void attributeEditor() {
        InfoAttributeEditModel model;
        model.setProperty("hint", "请输入个人简介");
        model.setProperty("maxLength", 5);
        QSignalSpy accepted(&model, &InfoAttributeEditModel::accepted);
        // With no text entered, confirm shows the hint as a toast and does not emit accepted.
        model.confirm();
        QCOMPARE(m_lastToast, QString("请输入个人简介"));
        QVERIFY(accepted.isEmpty());
        // Six characters against a limit of five: the text is cut when it is set, not at
        // confirmation, and the counter then reads 5/5.
        model.setText("一二三四五六");
        QCOMPARE(model.text(), QString("一二三四五"));
        QCOMPARE(model.counterText(), QString("5/5"));
        model.confirm();
        QCOMPARE(accepted.count(), 1);
    }

    // The certificate: both sides fetched at once and kept byte for byte; a missing front is
    // the empty page, a picture that does not decode the error page.
    void certificate_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QByteArray>("front");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("back");
        QTest::newRow("both") << QByteArray(
                                     R"({"certPhotoUrlFront":"cf","certPhotoUrlReverse":"cb"})")
                              << jpeg() << "idle" << true;
        QTest::newRow("front only")
            << QByteArray(R"({"certPhotoUrlFront":"cf"})") << jpeg() << "idle" << false;
        // The record does name a back, yet none is expected: without a front the page is empty and
        // the back is not offered.
        QTest::newRow("back only")
            << QByteArray(R"({"certPhotoUrlReverse":"cb"})") << jpeg() << "empty" << false;
        // The server still labels this body image/jpeg, so only an attempt to decode it can reveal
        // the problem.
        QTest::newRow("not a picture") << QByteArray(R"({"certPhotoUrlFront":"cf"})")
                                       << QByteArray("<html>oops</html>") << "error" << false;
    }
    void certificate() {
        QFETCH(QByteArray, record);
        QFETCH(QByteArray, front);
        QFETCH(QString, state);
        QFETCH(bool, back);
        m_mediationCertification = record;
        // The back is valid in all rows, so the resulting state depends on the record and the
        // front alone.
        m_previews = {{"cf", front}, {"cb", jpeg()}};
        ElectronicCertificateModel model(m_users.get(), m_files.get());
        model.loadCertificationInfo();
        // Relies on the model being busy by the time loadCertificationInfo returns; otherwise the
        // wait would end before any reply.
        QVERIFY(QTest::qWaitFor([&] { return !model.isBusy(); }, scaledMs(5000)));
        QCOMPARE(model.isIdle(), state == "idle");
        QCOMPARE(model.isEmpty(), state == "empty");
        QCOMPARE(model.isError(), state == "error");
        QCOMPARE(model.hasBack(), back);
        if (state != "idle") return;
        QCOMPARE(model.front(), front);
        const QString target = m_dir.filePath("saved/" + model.frontName());
        // The folder is created here because saveFront does not create one, as the failing save
        // into "missing/dir" below shows.
        QDir().mkpath(m_dir.filePath("saved"));
        QVERIFY(model.saveFront(QUrl::fromLocalFile(target)));
        QCOMPARE(m_lastToast, QString("下载成功"));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Compares with the served bytes, so a save that decoded and encoded the picture again
        // would be noticed.
        QCOMPARE(saved.readAll(), front);
        // A folder that cannot be written says so.
        QVERIFY(!model.saveFront(QUrl::fromLocalFile(m_dir.filePath("missing/dir/x.jpg"))));
        QCOMPARE(m_lastToast, QString("下载失败"));
    }
};

// Supplies main with the application object whose event loop serves both the requests and the
// server. The .moc include is needed because the Q_OBJECT class is defined in a source file, not
// in a header.
QTEST_MAIN(TestMineModels)
#include "tst_mine_models.moc"
