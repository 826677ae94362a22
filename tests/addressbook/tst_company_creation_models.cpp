/*
 * Drives the creation form, the result page and the settings model against an HTTP server inside
 * the test process, whose answers are member fields that a case sets before it acts. Every route
 * but the upload first records its request, and a case then checks three things: what was sent,
 * which message the user was shown, and what the model holds afterwards. Server and client share
 * one thread, so an answer arrives only while the event loop runs, which is why actions are
 * followed by waits. init() puts the answers and records back before each case and each data row.
 * Storage, user, routes and services are set up once, in that order.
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
#include <QUrlQuery>

#include "crafted_server.h"
#include "manager/session.h"
#include "manager/storage_manager.h"
#include "model/entity/address_info.h"
#include "net/api/base_http.h"
#include "net/service/address_service.h"
#include "net/service/file_service.h"
#include "net/service/user_service.h"
#include "test_timing.h"
#include "ui/pages/addressbook/address_book_models.h"
#include "ui/pages/addressbook/company_create_models.h"
#include "util/my_toast.h"

namespace {
// Wraps raw JSON text in the platform's answer format without checking it, so the argument must be
// valid JSON itself: envelope("false") gives {"code":200,"msg":"ok","data":false}.
QByteArray envelope(const QByteArray& data) {
    return R"({"code":200,"msg":"ok","data":)" + data + "}";
}
// A refusal travels inside a successful HTTP answer; only the code in the body says 500. The
// message is inserted without escaping, so it must not contain quotes or backslashes.
QByteArray refusal(const QString& msg) {
    return QStringLiteral(R"({"code":500,"msg":"%1","data":null})").arg(msg).toUtf8();
}
// Encodes a real, tiny picture, so that code which opens or decodes the file finds a proper JPEG.
QByteArray jpeg() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}
// A record of a file the platform already holds. Given to setInitialFile(), it fills a picture
// slot without any upload.
FileUploadInfo stored(const QString& id) {
    FileUploadInfo f;
    f.id = id;
    f.fileName = id + QStringLiteral(".jpg");
    f.fileSuffix = QStringLiteral("jpg");
    return f;
}
// Packs id and name pairs the way the area selector answers. An empty list still gives a valid
// QVariant, which differs from QVariant(), the answer of a selector that was cancelled.
QVariant areas(const QList<QPair<QString, QString>>& list) {
    QVariantList out;
    for (const auto& [id, name] : list) out << QVariant::fromValue(AddressInfo(id, name, {}));
    return out;
}
// A missing key and a value that is not a string, null included, both give "<absent>". A
// comparison with "" therefore passes only if an empty string was really sent.
QString text(const Json& j, const char* key) {
    return j.contains(key) && j.at(key).is_string()
               ? JsonText::fromStd(j.at(key).get<std::string>())
               : QStringLiteral("<absent>");
}

// Both numbers carry a correct check character. For this one the weighted sum of the first 17
// digits is 156, and 156 mod 11 is 2, which stands for X; for the next it is 154, remainder 0,
// which stands for 1.
const QString kOkId = QStringLiteral("11010119900307002X");
const QString kOtherId = QStringLiteral("110101199003070011");
}  // namespace

// The creation form, the request's result page and the organisation's settings against a
// platform whose answers the test decides.
class TestCompanyCreationModels : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QHttpServer m_server;
    // The services below keep pointers to these clients. They are declared later and so destroyed
    // first.
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<FileClient> m_fileClient;
    std::unique_ptr<AddressService> m_address;
    std::unique_ptr<UserService> m_users;
    std::unique_ptr<FileService> m_files;
    // The three lists run in step: the same index in each belongs to the same request.
    QStringList m_paths;
    QList<QByteArray> m_bodies;
    QList<QUrlQuery> m_queries;
    // The latest message shown to the user, whether it came as a toast or as an overlay with text.
    QString m_lastToast;

    // The answers are kept as raw JSON text and pasted into the envelope, hence "false" and "null"
    // as strings.
    QByteArray m_realName = "false";
    QByteArray m_pendingRequest = "null";
    QByteArray m_taken = "false";
    bool m_saveFails = false;
    // An empty object means that recognition succeeded but read nothing, unlike
    // m_recognitionFails, which makes the call itself be refused.
    QByteArray m_licence = "{}";
    QByteArray m_front = "{}";
    QByteArray m_back = "{}";
    bool m_recognitionFails = false;
    QByteArray m_detail = "null";
    bool m_editFails = false;
    QByteArray m_company = R"({"id":"7","companyName":"江北调委会","isHideMobile":"0"})";

    QHttpServerResponse reply(const QByteArray& data) {
        return QHttpServerResponse("application/json", envelope(data));
    }
    // Appends to all three lists at once. lastBody() and lastQuery() look up an index in one list
    // and use it in another, so a route must not fill just one of them.
    void record(const QHttpServerRequest& r) {
        m_paths << r.url().path();
        m_bodies << r.body();
        m_queries << r.query();
    }
    // Counts by substring and not by ending, so "checkDuplicate/" counts the question whatever
    // code follows it.
    int asked(const QString& tail) const {
        int n = 0;
        for (const QString& p : m_paths) n += p.contains(tail) ? 1 : 0;
        return n;
    }
    // Searches from the newest request backwards. The index is signed, so it can reach -1 and end
    // the loop, also when nothing was recorded. An empty result means that no such request was
    // made.
    QByteArray lastBody(const QString& tail) const {
        for (qsizetype i = m_paths.size() - 1; i >= 0; --i)
            if (m_paths.at(i).endsWith(tail)) return m_bodies.at(i);
        return {};
    }
    QUrlQuery lastQuery(const QString& tail) const {
        for (qsizetype i = m_paths.size() - 1; i >= 0; --i)
            if (m_paths.at(i).endsWith(tail)) return m_queries.at(i);
        return {};
    }
    // A form on a page model that has answered both questions.
    void ready(CompanyCreateModel& page) {
        // The spy has to exist before initDate() starts the questions. As in any helper, a failed
        // QVERIFY returns from here and not from the calling case.
        QSignalSpy changed(&page, &CompanyCreateModel::createInfoChanged);
        page.initDate();
        QVERIFY(changed.wait(scaledMs(5000)));
    }
    // Fills in what the checks demand of the organisation and the person in charge. The licence
    // number, the pictures and the administrator's block stay empty, so on its own this passes
    // only when that block is not required.
    void fillValid(CompanyCreateFormModel& form) {
        form.setCompanyName("江北人民调解委员会");
        form.setCompanyNickName("江北调委会");
        form.setCorporateName("张三");
        form.setCorporatePhone("13900000001");
        form.setCorporateIdCard(kOkId);
        form.chooseCorporateValidity(QDateTime(QDate(2040, 1, 1), {}));
        form.setAreas(areas({{"320100", "南京市"}, {"320200", "无锡市"}}));
    }
    // Writes the picture at the first call and hands out the same path afterwards. The file goes
    // away with the temporary directory.
    QString pictureFile() {
        const QString path = m_dir.filePath("card.jpg");
        QFile f(path);
        if (!f.exists() && f.open(QIODevice::WriteOnly)) f.write(jpeg());
        return path;
    }

private slots:
    void initTestCase() {
        // Points the stored preferences at the temporary directory before the user is set, so that
        // the run works on its own settings file.
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        // The signed-in user is the creator in every case below. Name and mobile return as the
        // expected administrator values when the creator is chosen.
        UserInfo u;
        u.id = "u1";
        u.mobile = "13800000001";
        u.employeeName = "褚云";
        u.accessToken = "t";
        Session::instance().setUser(u);
        connect(&MyToast::instance(), &MyToast::toastRequested, this,
                [this](const QString& t) { m_lastToast = t; });
        connect(&MyToast::instance(), &MyToast::overlayRequested, this,
                [this](MyToast::OverlayKind, const QString& t) {
                    // Overlays can come without text; these must not wipe out the message a case
                    // is about to compare.
                    if (!t.isEmpty()) m_lastToast = t;
                });
        const QString api = "/api/user-service/";
        m_server.route(api + "employeeI/judgeRealNameAuthentication",
                       [this](const QHttpServerRequest& r) {
                           record(r);
                           return reply(m_realName);
                       });
        m_server.route(api + "todoCompany/getTodoCompanyByPhone",
                       [this](const QHttpServerRequest& r) {
                           record(r);
                           return reply(m_pendingRequest);
                       });
        // Each <arg> matches one part of the path and is passed to the handler in order, with the
        // request last. The code asked about is ignored here: m_taken answers for any of them.
        m_server.route(api + "todoCompany/checkDuplicate/<arg>",
                       [this](const QString&, const QHttpServerRequest& r) {
                           record(r);
                           return reply(m_taken);
                       });
        m_server.route(api + "todoCompany/saveInfo", [this](const QHttpServerRequest& r) {
            record(r);
            if (m_saveFails)
                return QHttpServerResponse("application/json", refusal("服务区域无效"));
            return reply("null");
        });
        m_server.route(api + "companyI/getBusinessLicenseInfoById/<arg>",
                       [this](const QString&, const QHttpServerRequest& r) {
                           record(r);
                           if (m_recognitionFails)
                               return QHttpServerResponse("application/json", refusal("识别失败"));
                           return reply(m_licence);
                       });
        // The second part of the path is the side of the card: ".../up1/1" answers with m_front,
        // and any other side with m_back.
        m_server.route(api + "companyI/getIdCardInfoById/<arg>/<arg>",
                       [this](const QString&, const QString& side, const QHttpServerRequest& r) {
                           record(r);
                           if (m_recognitionFails)
                               return QHttpServerResponse("application/json", refusal("识别失败"));
                           return reply(side == "1" ? m_front : m_back);
                       });
        m_server.route(api + "todoCompany/findById/<arg>",
                       [this](const QString&, const QHttpServerRequest& r) {
                           record(r);
                           return reply(m_detail);
                       });
        m_server.route(api + "todoCompany/updateStatus", [this](const QHttpServerRequest& r) {
            record(r);
            return reply("null");
        });
        // Answers with the company as it would be after the edit, taking over only the keys
        // listed. The merged result is not stored, so the next edit starts from m_company again.
        m_server.route(api + "companyI/companyEditApp", [this](const QHttpServerRequest& r) {
            record(r);
            if (m_editFails) return QHttpServerResponse("application/json", refusal("简称过长"));
            auto company = JsonText::parse(m_company).value_or(Json::object());
            const auto body = JsonText::parse(r.body()).value_or(Json::object());
            for (const char* key :
                 {"nickName", "serviceAreas", "serviceAreasName", "companyDescription"})
                if (body.contains(key)) company[key] = body[key];
            return reply(JsonText::dump(company));
        });
        // Stores the new switch value but answers with null. The model can learn the outcome only
        // by asking for the company again, which the next route serves from the same field. When
        // refused, the stored value stays as it was.
        m_server.route(api + "companyI/updateIsHideMobile", [this](const QHttpServerRequest& r) {
            record(r);
            if (m_editFails) return QHttpServerResponse("application/json", refusal("无权操作"));
            auto company = JsonText::parse(m_company).value_or(Json::object());
            company["isHideMobile"] = JsonText::toStd(r.query().queryItemValue("isHideMobile"));
            m_company = JsonText::dump(company);
            return reply("null");
        });
        m_server.route(api + "todoCompany/searchCreateCompanyInfoById",
                       [this](const QHttpServerRequest& r) {
                           record(r);
                           return reply(m_company);
                       });
        // Uploads are not recorded. Every file gets the id "up1", so a later recognition call for
        // an uploaded picture can be told by "up1" in its path.
        m_server.route("/api/file-service/file/upload", [] {
            return QHttpServerResponse(
                "application/json",
                envelope(R"({"fileId":"up1","id":"up1","fileName":"a.jpg","fileSuffix":"jpg"})"));
        });
        // Port 0 lets the system pick a free one, so parallel runs do not collide. A result of 0
        // means that listening failed.
        const quint16 port = m_server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        const QString base = QStringLiteral("http://127.0.0.1:%1/api").arg(port);
        // The base ends in /api, which the routes above carry as their prefix; the services add
        // the rest of the path.
        m_client = std::make_unique<ApiClient>(base);
        m_fileClient = std::make_unique<FileClient>(base);
        m_address = std::make_unique<AddressService>(m_client.get());
        m_users = std::make_unique<UserService>(m_client.get());
        m_files = std::make_unique<FileService>(m_client.get(), m_fileClient.get());
    }
    // Qt Test calls this before every case and every data row. An answer field added to the class
    // needs its default here too, or one row's setting leaks into the next.
    void init() {
        m_paths.clear();
        m_bodies.clear();
        m_queries.clear();
        m_lastToast.clear();
        m_realName = m_taken = "false";
        m_pendingRequest = m_detail = "null";
        m_licence = m_front = m_back = "{}";
        m_saveFails = m_recognitionFails = m_editFails = false;
        m_company = R"({"id":"7","companyName":"江北调委会","isHideMobile":"0"})";
    }

    // "创建" stops at the first problem, in the order the user hears them. "uploading" is an
    // upload the platform never answers; a failed one is left out and stops nothing.
    void checksInOrder_data() {
        QTest::addColumn<QString>("uploading");  // which picture is on its way up
        QTest::addColumn<QString>("field");      // the one value changed from a valid form
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("realName");
        QTest::addColumn<QString>("message");
        // The name is emptied as well, so this row has two problems at once. Hearing about the
        // upload shows that uploads are checked before the text fields.
        QTest::newRow("licence uploading") << "license"
                                           << "companyName"
                                           << "" << true << "正在上传营业执照，请稍后再试";
        QTest::newRow("front uploading")
            << "corporateFront"
            << ""
            << "" << true << "正在上传负责人身份证人像面照片，请稍后再试";
        QTest::newRow("back uploading")
            << "corporateBack"
            << ""
            << "" << true << "正在上传负责人身份证国徽面照片，请稍后再试";
        QTest::newRow("no name") << ""
                                 << "companyName"
                                 << "" << true << "请输入机构名称";
        // Blanks alone count as no name, so the value is trimmed before it is tested.
        QTest::newRow("spaces only") << ""
                                     << "companyName"
                                     << "  " << true << "请输入机构名称";
        QTest::newRow("no short name") << ""
                                       << "nickName"
                                       << "" << true << "请输入机构简称";
        QTest::newRow("no person") << ""
                                   << "corporateName"
                                   << "" << true << "请输入负责人姓名";
        QTest::newRow("latin person") << ""
                                      << "corporateName"
                                      << "Zhang" << true << "请输入负责人中文姓名";
        QTest::newRow("no phone") << ""
                                  << "corporatePhone"
                                  << "" << true << "请输入负责人手机号码";
        // Ten digits, one short of a mobile number. The message differs from the one for an empty
        // field.
        QTest::newRow("short phone") << ""
                                     << "corporatePhone"
                                     << "1390000000" << true << "请输入负责人正确的手机号码";
        QTest::newRow("no number") << ""
                                   << "corporateIdCard"
                                   << "" << true << "请输入负责人身份证号";
        // The first 17 digits are those of kOtherId, whose check character is 1. Ending in 6, the
        // number has the right length and digits and fails only on the check.
        QTest::newRow("bad check character")
            << ""
            << "corporateIdCard"
            << "110101199003070016" << true << "请输入负责人正确的18位身份证号";
        QTest::newRow("no areas") << ""
                                  << "areas"
                                  << "" << true << "请选择服务区域";
        // An empty message means that the form passes. No administrator picture or number was
        // given, so this shows that an authenticated creator is not asked for them.
        QTest::newRow("authenticated: nothing of the administrator") << ""
                                                                     << ""
                                                                     << "" << true << "";
        QTest::newRow("admin front missing") << ""
                                             << ""
                                             << "" << false << "请上传超管身份证人像面照片";
        QTest::newRow("admin front uploading")
            << "adminFront"
            << ""
            << "" << false << "正在上传超管身份证人像面照片，请稍后再试";
        // From here the rows fill the administrator's block one step further each time, so each
        // row meets the next check: back picture, number, form of the number, validity.
        QTest::newRow("admin back missing") << ""
                                            << "adminFront"
                                            << "" << false << "请上传超管身份证国徽面照片";
        QTest::newRow("admin number missing") << ""
                                              << "adminPictures"
                                              << "" << false << "请输入超管身份证号";
        QTest::newRow("admin number invalid") << ""
                                              << "adminPictures"
                                              << "1234" << false << "请输入正确的18位身份证号";
        QTest::newRow("admin validity missing")
            << ""
            << "adminPictures" << kOtherId << false << "请输入超管证件有效期";
        // Still not authenticated, yet the form passes: once the person in charge is chosen, the
        // administrator's block is no longer demanded.
        QTest::newRow("person in charge chosen") << ""
                                                 << "corporateChosen"
                                                 << "" << false << "";
    }
    void checksInOrder() {
        QFETCH(QString, uploading);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, realName);
        QFETCH(QString, message);
        m_realName = realName ? "true" : "false";
        // Accepts uploads and leaves them unanswered, which holds a picture in the uploading state
        // for as long as the row runs. It is declared before its users so that it is destroyed
        // after them.
        RawServer silent(RawServer::Mode::neverAnswer);
        FileClient files(silent.baseUrl());
        // Ordinary calls still go to the answering server; only file transfers go to the silent
        // one. The page can therefore finish its questions while a picture hangs.
        FileService slowFiles(m_client.get(), &files);
        CompanyCreateModel page(m_address.get(), m_users.get());
        ready(page);
        QCOMPARE(page.realNameAuthenticated(), realName);
        CompanyCreateFormModel form(m_users.get(), &slowFiles);
        form.setCreateModel(&page);
        form.start();
        fillValid(form);
        // The administrator's block is shown exactly when the creator is not authenticated. That
        // holds while the creator is chosen, as here before any field is changed.
        QCOMPARE(form.showsAdminBlock(), !realName);
        if (field == "companyName") form.setCompanyName(value);
        if (field == "nickName") form.setCompanyNickName(value);
        if (field == "corporateName") form.setCorporateName(value);
        if (field == "corporatePhone") form.setCorporatePhone(value);
        if (field == "corporateIdCard") form.setCorporateIdCard(value);
        if (field == "areas") form.setAreas(QVariantList());
        // The picture counts as already uploaded, so this row goes past the front picture and
        // stops at the back one.
        if (field == "adminFront") form.adminFrontFile()->setInitialFile(stored("af"));
        if (field == "adminPictures") {
            form.adminFrontFile()->setInitialFile(stored("af"));
            form.adminBackFile()->setInitialFile(stored("ab"));
            form.setAdminIdCard(value);
        }
        if (field == "corporateChosen") form.setSelectedCurrentCreator(false);
        // Maps the names used in the "uploading" column to the form's own controllers. A name
        // missing here would give a null pointer, so a new row needs an entry that matches.
        const QMap<QString, FileSingleUploadController*> uploads{
            {"license", form.licenseFile()},
            {"corporateFront", form.corporateFrontFile()},
            {"corporateBack", form.corporateBackFile()},
            {"adminFront", form.adminFrontFile()}};
        // Comes after the field changes, so the upload is already on its way when the form is
        // checked.
        if (!uploading.isEmpty()) uploads.value(uploading)->setFile(pictureFile());

        // problem() only looks, while submit() also shows the message. Both have to name the same
        // first problem, and a form with one must not reach saveInfo. Rows that pass are not
        // submitted.
        const auto problem = form.problem();
        QCOMPARE(problem ? problem->message : QString(), message);
        if (!message.isEmpty()) {
            QVERIFY(!form.submit());
            QCOMPARE(m_lastToast, message);
            QCOMPARE(asked("saveInfo"), 0);
        }
    }

    // What goes out: the keys in the platform's order, the super administrator as chosen, and
    // their identity and pictures only while their block is on the form.
    void requestBody_data() {
        QTest::addColumn<bool>("realName");
        QTest::addColumn<bool>("creator");
        QTest::addColumn<QString>("adminName");
        QTest::addColumn<QString>("adminPhone");
        QTest::addColumn<QString>("adminIdCard");
        QTest::addColumn<QString>("adminSex");
        QTest::addColumn<int>("annexes");
        // Five annexes: the licence, two sides of the card of the person in charge and two of the
        // administrator's. Without the administrator's block the last two are left out, which
        // gives the 3 in the other rows.
        QTest::newRow("creator, block shown") << false << true << "褚云"
                                              << "13800000001" << kOtherId << "" << 5;
        // The administrator's number is typed in this case too. An empty value is expected because
        // the block is not on an authenticated creator's form.
        QTest::newRow("creator, authenticated") << true << true << "褚云"
                                                << "13800000001"
                                                << ""
                                                << "" << 3;
        // The administrator's values are copied from the person in charge, including the sex,
        // which was read from the card picture and not typed.
        QTest::newRow("person in charge") << false << false << "张三"
                                          << "13900000001" << kOkId << "男" << 3;
    }
    void requestBody() {
        QFETCH(bool, realName);
        QFETCH(bool, creator);
        QFETCH(QString, adminName);
        QFETCH(QString, adminPhone);
        QFETCH(QString, adminIdCard);
        QFETCH(QString, adminSex);
        QFETCH(int, annexes);
        m_realName = realName ? "true" : "false";
        // The number is null here, so the one typed by fillValid() stays, while sex, address and
        // birthday come from the card.
        m_front = R"({"id":null,"sex":"男","address":"南京市玄武区","birthday":"1990-03-07"})";
        CompanyCreateModel page(m_address.get(), m_users.get());
        ready(page);
        CompanyCreateFormModel form(m_users.get(), m_files.get());
        form.setCreateModel(&page);
        form.start();
        fillValid(form);
        form.setLicenseNumber("91320100MA1XXXXX0Y");
        // Pictures of every slot, the administrator's typed before the choice changed.
        form.licenseFile()->setInitialFile(stored("lic"));
        QSignalSpy read(&form, &CompanyCreateFormModel::formChanged);
        // The one picture that takes the whole path: upload, id "up1", then recognition of side 1.
        // The other slots are filled as already stored.
        form.corporateFrontFile()->setFile(pictureFile());
        QVERIFY(
            QTest::qWaitFor([&] { return asked("getIdCardInfoById/up1/1") == 1; }, scaledMs(5000)));
        // Submitting earlier could be refused by the check for a running upload.
        QVERIFY(QTest::qWaitFor([&] { return form.corporateFrontFile()->item()->isUploaded(); },
                                scaledMs(5000)));
        form.corporateBackFile()->setInitialFile(stored("cb"));
        form.adminFrontFile()->setInitialFile(stored("af"));
        form.adminBackFile()->setInitialFile(stored("ab"));
        form.setAdminIdCard(kOtherId);
        form.chooseAdminValidity(QDateTime(QDate(2041, 2, 3), {}));
        // Set last on purpose: the typed administrator data is already in the form, and the choice
        // alone must keep it out of the request.
        form.setSelectedCurrentCreator(creator);
        // Counting the request only proves that the server was asked. The sex appears in the form
        // once the answer has come back and been applied, so that is awaited before sending.
        QVERIFY(
            QTest::qWaitFor([&] { return form.buildInfo().corporateSex == "男"; }, scaledMs(5000)));

        QSignalSpy created(&page, &CompanyCreateModel::created);
        // True means that sending has begun. With a licence number given, the duplicate question
        // goes out first and the save follows its answer.
        QVERIFY(form.submit());
        QVERIFY(created.wait(scaledMs(5000)));
        QCOMPARE(asked("checkDuplicate/91320100MA1XXXXX0Y"), 1);
        const Json body = JsonText::parse(lastBody("saveInfo")).value_or(Json());
        // The keys are compared as one ordered list, so a key that is added, dropped or moved
        // fails here even if all values are right.
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it) keys << JsonText::fromStd(it.key());
        QCOMPARE(keys, QString("socialCreditCode,companyName,nickName,corporateName,"
                               "corporatePhone,corporateIdCard,corporateSex,corporateAddress,"
                               "corporateBirthday,corporateIdCardExpireDate,adminType,adminName,"
                               "adminPhone,adminIdCard,adminIdCardExpireDate,adminSex,"
                               "adminAddress,adminBirthday,businessType,address,serviceAreas,"
                               "serviceAreasName,reSubmit,personLimit,todoCompanyAnnexList")
                           .split(','));
        // "2" stands for the creator and "1" for the person in charge.
        QCOMPARE(text(body, "adminType"), creator ? QString("2") : QString("1"));
        QCOMPARE(text(body, "adminName"), adminName);
        QCOMPARE(text(body, "adminPhone"), adminPhone);
        QCOMPARE(text(body, "adminIdCard"), adminIdCard);
        QCOMPARE(text(body, "adminSex"), adminSex);
        QCOMPARE(text(body, "corporateSex"), QString("男"));
        QCOMPARE(text(body, "corporateIdCardExpireDate"), QString("2040-01-01"));
        QCOMPARE(text(body, "businessType"), QString("4.2"));
        // Ids and names are two separate lists joined by commas. Their order must match, since
        // position is all that ties "320100" to its name.
        QCOMPARE(text(body, "serviceAreas"), QString("320100,320200"));
        QCOMPARE(text(body, "serviceAreasName"), QString("南京市,无锡市"));
        // Compared as JSON values and not through text(): the limit must be a number and the flag
        // a boolean, not strings.
        QVERIFY(body.at("personLimit") == Json(-1));
        QVERIFY(body.at("reSubmit") == Json(false));
        QCOMPARE(int(body.at("todoCompanyAnnexList").size()), annexes);
        // The annexes keep a fixed order: the licence comes first, then the front of the card,
        // recognised by the id from the real upload.
        QCOMPARE(text(body.at("todoCompanyAnnexList").at(0), "typeCode"), QString("1111"));
        QCOMPARE(text(body.at("todoCompanyAnnexList").at(1), "fileId"), QString("up1"));
        // The pane shows the summary of what was sent.
        QVERIFY(page.showsSummary());
        QCOMPARE(m_lastToast, QString("提交成功"));
        QCOMPARE(page.summaryAdmin().at(0).toMap().value("value").toString(),
                 creator ? QString("创建人") : QString("负责人"));
        QCOMPARE(page.summaryAreas(), QString("南京市,无锡市"));
    }

    // A taken code stops before anything is sent; an empty one is not asked about; a refusal
    // keeps the form as it was.
    void duplicateAndRefusal() {
        // An authenticated creator keeps the administrator's block out of the way, so fillValid()
        // is enough to submit.
        m_realName = "true";
        CompanyCreateModel page(m_address.get(), m_users.get());
        ready(page);
        CompanyCreateFormModel form(m_users.get(), m_files.get());
        form.setCreateModel(&page);
        form.start();
        fillValid(form);
        form.setLicenseNumber("91320100MA1XXXXX0Y");
        m_taken = "true";
        QSignalSpy failed(&page, &BaseModel::actionFailed);
        // submit() returns true although the code is taken, because that is known only after the
        // platform has answered. The failure then arrives through actionFailed.
        QVERIFY(form.submit());
        QVERIFY(failed.wait(scaledMs(5000)));
        QCOMPARE(m_lastToast, QString("企业注册号已被占用"));
        QCOMPARE(asked("saveInfo"), 0);

        form.setLicenseNumber("");
        m_saveFails = true;
        QVERIFY(form.submit());
        QVERIFY(failed.wait(scaledMs(5000)));
        // The count is still 1 from the first attempt, so the second went straight to saving. The
        // key is still sent, with an empty string.
        QCOMPARE(asked("checkDuplicate/"), 1);
        QCOMPARE(text(JsonText::parse(lastBody("saveInfo")).value_or(Json()), "socialCreditCode"),
                 QString(""));
        QCOMPARE(m_lastToast, QString("服务区域无效"));
        QVERIFY(!page.showsSummary());
        QCOMPARE(form.companyName(), QString("江北人民调解委员会"));
        QVERIFY(form.hasInput());
    }

    // What was read replaces what was typed; what was not read, or a failed reading, leaves
    // every field as it was.
    void recognitionFills_data() {
        QTest::addColumn<QByteArray>("licence");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("person");
        QTest::newRow("all read") << QByteArray(
                                         R"({"registCode":"91320100MA1XXXXX0Y",)"
                                         R"("sellerFullName":"江北调解中心","legalPerson":"李四"})")
                                  << false << "91320100MA1XXXXX0Y"
                                  << "江北调解中心"
                                  << "李四";
        // One value is null and the person is missing altogether. Both count as not read, so the
        // typed values stay and only the name is replaced.
        QTest::newRow("name only")
            << QByteArray(R"({"registCode":null,"sellerFullName":"江北调解中心"})") << false
            << "TYPED"
            << "江北调解中心"
            << "张三";
        QTest::newRow("failure") << QByteArray("{}") << true << "TYPED"
                                 << "江北人民调解委员会"
                                 << "张三";
    }
    void recognitionFills() {
        QFETCH(QByteArray, licence);
        QFETCH(bool, fails);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, person);
        m_licence = licence;
        m_recognitionFails = fails;
        // Set in every row, but the failing row is refused before this answer is used.
        m_back = R"({"expiryDate":"2021.03.15-2041.03.15"})";
        // No creation model is attached: recognition belongs to the form alone and needs only the
        // user and file services.
        CompanyCreateFormModel form(m_users.get(), m_files.get());
        form.start();
        fillValid(form);
        // A value that no recognition answer contains, so it is plain to see whether the field was
        // overwritten or left alone.
        form.setLicenseNumber("TYPED");
        form.licenseFile()->setFile(pictureFile());
        QVERIFY(QTest::qWaitFor([&] { return asked("getBusinessLicenseInfoById/up1") == 1; },
                                scaledMs(5000)));
        form.corporateBackFile()->setFile(pictureFile());
        QVERIFY(
            QTest::qWaitFor([&] { return asked("getIdCardInfoById/up1/2") == 1; }, scaledMs(5000)));
        // The waits above end when the request reaches the server, before its answer is back.
        // Where nothing is meant to change there is no signal to wait for, so a short pause lets
        // the answer be handled.
        QTest::qWait(scaledMs(100));
        QCOMPARE(form.licenseNumber(), code);
        QCOMPARE(form.companyName(), name);
        QCOMPARE(form.corporateName(), person);
        // The period is taken over as it was read, start and end together. After a failure the
        // date chosen by hand remains.
        QCOMPARE(form.corporateValidity(),
                 fails ? QString("2040-01-01") : QString("2021.03.15-2041.03.15"));
    }

    // A refused request reopened: its values, pictures and areas, recognition run again on its
    // front picture without touching the fields, and the stored areas sent untouched.
    void refusedRequestReopened() {
        m_realName = "true";
        // The short name is null and falls back to the organisation's name below. The annex of
        // type "9999" belongs to no slot of the form and is dropped, so two of the three are sent
        // again.
        m_detail = R"({"id":"c9","status":"2","refuseReason":"材料不清晰","socialCreditCode":"",
            "companyName":"江北调委会","nickName":null,"corporateName":"张三",
            "corporatePhone":"13800000001","corporateIdCard":"11010119900307002X",
            "corporateIdCardExpireDate":"2040-01-01 00:00:00","adminType":"1",
            "businessType":"4.2","serviceAreas":"320100","serviceAreasName":"南京市",
            "personLimit":"-1","reSubmit":false,
            "todoCompanyAnnexList":[{"fileId":"f1","typeCode":"1111","fileName":"l.jpg"},
                                    {"fileId":"f2","typeCode":"1211","fileName":"c.jpg"},
                                    {"fileId":"f3","typeCode":"9999"}]})";
        // The card shows another number than the stored request on purpose, so that an overwritten
        // field would be noticed.
        m_front =
            R"({"id":"110101199003070011","sex":"男","address":"南京市","birthday":"1990-03-07"})";
        CompanyReviewDetailModel result(m_address.get());
        QSignalSpy loaded(&result, &CompanyReviewDetailModel::detailChanged);
        result.getReviewInfo("c9");
        QVERIFY(loaded.wait(scaledMs(5000)));
        QCOMPARE(result.title(), QString("审核不通过"));
        QCOMPARE(result.buttonText(), QString("重新提交"));
        QCOMPARE(result.reason(), QString("材料不清晰"));
        QCOMPARE(result.mainRows().at(2).toMap().value("value").toString(), QString("江北调委会"));
        QCOMPARE(result.adminRows().at(0).toMap().value("value").toString(), QString("负责人"));

        AddressBookListModel book(m_address.get());
        // The address book carries the request from the result page to the form: it keeps the
        // values and moves to entry 1, and the form later starts from pendingCreation().
        book.showCreateCompany(result.resubmitInfo());
        QCOMPARE(book.chosenEntry(), 1);

        CompanyCreateModel page(m_address.get(), m_users.get());
        ready(page);
        CompanyCreateFormModel form(m_users.get(), m_files.get());
        form.setCreateModel(&page);
        form.start(book.pendingCreation());
        QCOMPARE(form.companyNickName(), QString("江北调委会"));
        // The stored value has a time part, "2040-01-01 00:00:00"; the form keeps the date alone.
        QCOMPARE(form.corporateValidity(), QString("2040-01-01"));
        QCOMPARE(form.areasText(), QString("南京市"));
        QCOMPARE(form.areaIds(), QString("320100"));
        // The selector closed with "取消" answers nothing: the areas stay.
        form.setAreas(QVariant());
        QCOMPARE(form.areaIds(), QString("320100"));
        // The person in charge's own number: they were chosen, and stay so.
        QVERIFY(!form.selectedCurrentCreator());
        QCOMPARE(form.licenseFile()->initialFile()->id, QString("f1"));
        QCOMPARE(form.corporateFrontFile()->initialFile()->id, QString("f2"));
        QVERIFY(form.corporateBackFile()->isEmpty());
        // The stored request has no sex, so its arrival shows that recognition ran again on the
        // picture "f2". The number is checked right after it and must still be the stored one.
        QVERIFY(
            QTest::qWaitFor([&] { return form.buildInfo().corporateSex == "男"; }, scaledMs(5000)));
        QCOMPARE(form.corporateIdCard(), kOkId);

        QSignalSpy created(&page, &CompanyCreateModel::created);
        QVERIFY(form.submit());
        QVERIFY(created.wait(scaledMs(5000)));
        const Json body = JsonText::parse(lastBody("saveInfo")).value_or(Json());
        QCOMPARE(text(body, "serviceAreas"), QString("320100"));
        QCOMPARE(text(body, "serviceAreasName"), QString("南京市"));
        // The person in charge is the administrator here, so the sex just read is sent for both.
        QCOMPARE(text(body, "adminSex"), QString("男"));
        QCOMPARE(text(body, "corporateBirthday"), QString("1990-03-07"));
        // Turned to true for a reopened request, although the stored one says false.
        QVERIFY(body.at("reSubmit") == Json(true));
        QCOMPARE(int(body.at("todoCompanyAnnexList").size()), 2);

        // Choosing another entry drops the request handed over.
        book.chooseNow(0);
        QVERIFY(!book.pendingCreation().isValid());
    }

    // The pending request found at start shows as the summary; the form says whether it holds
    // input to the address book's question.
    void pendingSummaryAndUnsavedInput() {
        m_pendingRequest = R"({"id":"c1","status":"0","companyName":"江北调委会",
            "corporateName":"张三","adminType":"2","adminName":"褚云","businessType":"4.2",
            "corporateIdCardExpireDate":"2040-01-01 00:00:00","serviceAreasName":"南京市"})";
        CompanyCreateModel page(m_address.get(), m_users.get());
        ready(page);
        QVERIFY(page.showsSummary());
        QCOMPARE(page.summaryMain().at(2).toMap().value("value").toString(), QString("江北调委会"));
        QCOMPARE(page.summaryMain().at(6).toMap().value("value").toString(), QString("2040-01-01"));
        QCOMPARE(page.summaryAdmin().at(0).toMap().value("value").toString(), QString("创建人"));

        // Declared outside the inner block so that it outlives the form. The last check then shows
        // that a form which goes away takes its unsaved state with it.
        CreateCompanyController controller;
        {
            CompanyCreateFormModel form(m_users.get(), m_files.get());
            form.setController(&controller);
            form.start();
            // A form that has just started counts as untouched; a single character in one field is
            // enough to make it count as edited.
            QVERIFY(!controller.isEditing());
            form.setCorporateName("张");
            QVERIFY(controller.isEditing());
            // Each choice names its person: the one in charge as typed so far, the creator from
            // the signed-in user.
            QCOMPARE(form.corporateChoiceText(), QString("负责人(张)"));
            QCOMPARE(form.creatorChoiceText(), QString("当前创建人(褚云)"));
        }
        QVERIFY(!controller.isEditing());
    }

    // A request under review offers its withdrawal, and that goes out once however often the
    // button is pressed.
    void withdrawal() {
        m_detail = R"({"id":"c1","status":"0","createTime":"2026-12-18 09:00:00"})";
        CompanyReviewDetailModel result(m_address.get());
        QSignalSpy loaded(&result, &CompanyReviewDetailModel::detailChanged);
        result.getReviewInfo("c1");
        QVERIFY(loaded.wait(scaledMs(5000)));
        QVERIFY(result.isUnderReview());
        QCOMPARE(result.buttonText(), QString("取消申请"));
        QSignalSpy finished(&result, &CompanyReviewDetailModel::cancelFinished);
        QVERIFY(result.cancelCreateCompany("c1"));
        // The first call is still waiting for its answer, since the event loop has not run in
        // between. The second is turned down with false and sends nothing, so one request is
        // counted below.
        QVERIFY(!result.cancelCreateCompany("c1"));
        QVERIFY(finished.wait(scaledMs(5000)));
        QCOMPARE(asked("todoCompany/updateStatus"), 1);
        // Id and status go in the query and not in the body; "3" is the withdrawn status.
        const QUrlQuery q = lastQuery("todoCompany/updateStatus");
        QCOMPARE(q.queryItemValue("id"), QString("c1"));
        QCOMPARE(q.queryItemValue("status"), QString("3"));
    }

    // Only the changed value goes with the id; an empty area choice sends nothing; a refusal
    // says so and keeps what was shown.
    void settingsEdits() {
        m_company = R"({"id":"7","companyName":"江北调委会","serviceAreas":"320100",
                        "serviceAreasName":"南京市"})";
        CompanyInfoModel info(m_address.get());
        Company c;
        c.id = "7";
        c.companyName = QString("江北调委会");
        c.serviceAreas = QString("320100");
        c.serviceAreasName = QString("南京市");
        info.setCompany(c);

        QSignalSpy edited(&info, &CompanyInfoModel::edited);
        // Thirty characters go in and twenty are sent: the short name is cut to its limit and not
        // refused. The page then shows the cut form as well.
        QVERIFY(info.editNickName(QString(30, u'简')));
        QVERIFY(edited.wait(scaledMs(5000)));
        const Json body = JsonText::parse(lastBody("companyEditApp")).value_or(Json());
        // Compares the whole object, so any further key sent along with the id would fail.
        QVERIFY(body == Json({{"id", "7"}, {"nickName", JsonText::toStd(QString(20, u'简'))}}));
        QCOMPARE(m_lastToast, QString("更新成功"));
        QCOMPARE(info.mainRows().at(2).toMap().value("value").toString(), QString(20, u'简'));

        QVERIFY(!info.editServiceAreas(QVariantList()));
        QCOMPARE(m_lastToast, QString("请选择服务区域"));
        // Still the one call from the short name, so the empty choice was stopped before the
        // network.
        QCOMPARE(asked("companyEditApp"), 1);
        QCOMPARE(info.serviceAreaIds(), QString("320100"));

        QVERIFY(info.editServiceAreas(areas({{"320200", "无锡市"}, {"320300", "徐州市"}})));
        QVERIFY(edited.wait(scaledMs(5000)));
        QVERIFY(JsonText::parse(lastBody("companyEditApp")).value_or(Json()) ==
                Json({{"id", "7"},
                      {"serviceAreas", "320200,320300"},
                      {"serviceAreasName", "无锡市,徐州市"}}));

        // Refuses whatever edit comes next. The text speaks of the short name although the
        // description is edited; what counts is that the platform's own words reach the user.
        m_editFails = true;
        QSignalSpy failed(&info, &BaseModel::actionFailed);
        QVERIFY(info.editDescription("新的简介"));
        QVERIFY(failed.wait(scaledMs(5000)));
        QCOMPARE(m_lastToast, QString("简称过长"));
        QCOMPARE(info.company().companyDescription, std::optional<QString>());
        // The areas from the earlier, accepted edit are still there: a refusal undoes only the
        // attempt itself.
        QCOMPARE(info.company().serviceAreasName, std::optional<QString>("无锡市,徐州市"));
    }

    // The switch sends the wish, then shows what the platform holds; a refusal says so and the
    // switch goes back.
    void hidingNumbers() {
        CompanyInfoModel info(m_address.get());
        Company c;
        c.id = "7";
        c.isHideMobile = QString("0");
        info.setCompany(c);
        QSignalSpy edited(&info, &CompanyInfoModel::edited);
        // The wish goes out as "1", the server stores it, and the model then reads the company
        // again. The switch therefore ends up on because the platform says so.
        QVERIFY(info.hidePhoneChange(true));
        QVERIFY(edited.wait(scaledMs(5000)));
        QCOMPARE(lastQuery("updateIsHideMobile").queryItemValue("isHideMobile"), QString("1"));
        QCOMPARE(lastQuery("updateIsHideMobile").queryItemValue("companyId"), QString("7"));
        QVERIFY(info.hidesMobile());

        m_editFails = true;
        // companyChanged is awaited even though the stored value stays "1". A switch already moved
        // by the user needs the signal to go back to what the model holds.
        QSignalSpy changed(&info, &CompanyInfoModel::companyChanged);
        QVERIFY(info.hidePhoneChange(false));
        QVERIFY(changed.wait(scaledMs(5000)));
        QVERIFY(info.hidesMobile());
        QCOMPARE(m_lastToast, QString("无权操作"));
    }

    // A number the platform masked already is shown as it came; a whole one is masked here.
    void maskedNumbers_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("shown");
        // The first three and last four digits stay and the four between become stars: 13800001234
        // is shown as 138****1234.
        QTest::newRow("whole") << "13800001234"
                               << "138****1234";
        QTest::newRow("masked by the platform") << "138****1234"
                                                << "138****1234";
        // Six digits are too few for that pattern, so the number is shown unchanged.
        QTest::newRow("short") << "123456"
                               << "123456";
    }
    void maskedNumbers() {
        QFETCH(QString, mobile);
        QFETCH(QString, shown);
        Emp e;
        e.mobile = mobile;
        e.isHideMobile = QString("1");
        QCOMPARE(e.shownMobile(), shown);
    }
};

// Supplies main() and the application object that the models' event loop needs.
QTEST_MAIN(TestCompanyCreationModels)
#include "tst_company_creation_models.moc"
