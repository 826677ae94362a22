/*
 * Drives ExternalMediateUpdateModel with no window and checks the message check() gives as fields
 * are filled one by one, the JSON body() builds, and a draft that outlasts the process that wrote
 * it. The tests share the preferences store and the Session singleton, which initTestCase prepares
 * once, and init() removes the stored draft of the test user and case before each test. Tests that
 * need payees or a submit put a CraftedServer with canned replies behind ApiClient and
 * MediateService, and wait for isIdle() before they go on. The draft test runs a second program on
 * the same preferences path and data folder, kills it, and reads the draft back through new form
 * objects.
 */
#include <QDate>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "crafted_server.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/mediate_service.h"
#include "test_timing.h"
#include "ui/pages/case/update/external_mediate_update_model.h"
#include "util/draft_store.h"
#include "util/draft_writer.h"

namespace {
UserInfo user(const char* id, const char* name) {
    return UserInfo::fromJson(Json{{"id", id}, {"employeeName", name}, {"mobile", "13800000001"}});
}

// The two ids differ so that a mix-up shows: the expected body and the draft key in init() both
// carry 60001, and 50001 must turn up in neither.
ExternalMediationInfo theCase() {
    ExternalMediationInfo info;
    info.id = QStringLiteral("50001");
    info.caseId = QStringLiteral("60001");
    info.caseNo = QStringLiteral("LC2024050017");
    info.creditorName = QStringLiteral("岚川商业银行股份有限公司");
    return info;
}

// Only createTime is set here. The expected body in repaymentBody has createTime null and this
// same time under modifyTime, so the form moves it while building the annex entry.
FileUploadInfo proof() {
    return FileUploadInfo::fromJson(Json{{"fileId", "f1"},
                                         {"fileName", "回单.png"},
                                         {"fileSuffix", "png"},
                                         {"fileUrl", "http://x/api/file-service/file/preview/f1"},
                                         {"fileSize", 2048},
                                         {"createTime", "2024-06-10 10:00:00"}});
}

// A passed check is an empty map, for which this gives an empty string, so a check that passes too
// early fails the comparison with the expected message.
QString message(const QVariantMap& check) {
    return check.value("message").toString();
}
}  // namespace

// The update form without a platform: the order of its checks, the body it sends, and its
// draft surviving a killed process.
class TestCaseUpdate : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Kept as a member because draftSurvivesAKill hands the same path to the writer program.
    QString m_prefs;

    // The user goes into the store first, because reload() makes the Session take its user from
    // there. Without the reload the forms would go on working for the earlier user.
    void actAs(const UserInfo& u) {
        QVERIFY(StorageManager::putObject(SpHelper::kUser, u.toJson()));
        Session::instance().reload();
    }

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("kestrelmed"));
        // Moves the per-user data folder into the temporary directory before any form or draft is
        // touched. The writer process inherits the variable, so both processes look for drafts in
        // one place.
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toLocal8Bit());
        m_prefs = m_dir.filePath("prefs.ini");
        StorageManager::initAt(m_prefs);
        actAs(user("20001", "周明远"));
        // The body needs both halves of the Session: the user becomes lawyerId and lawyerName,
        // this company lawyerCoId and lawyerCoName.
        Session::instance().setSelectedCompany(Company::fromJson(
            Json{{"id", "10001"}, {"companyName", "岚川市江北区人民调解委员会"}, {"role", "0"}}));
    }
    // Qt Test calls this before each test function and each data row. The key is the user id plus
    // "update:" and the caseId, so a draft left by one test is not found by the next.
    void init() { DraftWriter::remove(QStringLiteral("20001"), QStringLiteral("update:60001")); }

    // Each check in the order the form asks, the first failure reported.
    void repaymentChecks() {
        // No type is set, so the form stands at its default, the repayment, which repaymentBody
        // shows as submitType 2. Each step below fills just the field the last message asked for,
        // which pins the order of the checks.
        ExternalMediateUpdateModel form;
        form.setInfo(theCase());
        QCOMPARE(message(form.check()), QStringLiteral("请选择结清方式"));
        form.chooseInstalments(1);
        QCOMPARE(message(form.check()), QStringLiteral("请输入协议结清额"));
        form.setAgreedAmountText("5000");
        QCOMPARE(message(form.check()), QStringLiteral("请选择还款方式"));
        form.choosePaymentMode(3);
        QCOMPARE(message(form.check()), QStringLiteral("请选择收款方"));
    }

    // An agreement is checked in another order than a repayment: with the instalments chosen and
    // the amount still empty it asks for the payee, where a repayment asks for the amount first.
    void agreementChecks() {
        ExternalMediateUpdateModel form;
        form.setInfo(theCase());
        form.setSubmitType(1);
        QCOMPARE(form.submitType(), 1);
        QCOMPARE(message(form.check()), QStringLiteral("请选择结清方式"));
        form.chooseInstalments(12);
        QCOMPARE(form.settleText(), QStringLiteral("分期还款/12期"));
        QCOMPARE(message(form.check()), QStringLiteral("请选择收款方"));
    }

    // Without payees the later checks cannot be reached through the form; the body shows
    // what a filled form sends: the picked date is also the agreed date and its day, the
    // account goes as shown, the creditor is left to the platform.
    void repaymentBody() {
        ExternalMediateUpdateModel form;
        form.setInfo(theCase());
        form.chooseInstalments(12);
        // Typed text is sent as a real number: "5000" becomes 5000.0 in the expected body.
        form.setAgreedAmountText("5000");
        // The argument is a position in the list, not the code sent: position 0 goes out as
        // paymentMode "1". The repaymentMode "2" in the same body comes from the 12 instalments; a
        // single one gives "1", as agreementBody shows.
        form.choosePaymentMode(0);
        form.setAccountText("6222 0212 3456 7890");
        QCOMPARE(form.accountText(), QStringLiteral("6222 0212 3456 7890"));
        form.setAmountText("1000");
        form.chooseDate(QDate(2024, 5, 31));
        form.proofFiles()->setInitialFiles({proof()});
        // The body is compared as one string, so key order, explicit nulls and the ".0" of whole
        // amounts are part of what is checked. A field added to or moved in the body must be
        // changed here too.
        const Json body = form.body();
        QCOMPARE(
            QString::fromStdString(body.dump()),
            QStringLiteral(
                R"({"caseId":"60001","caseNo":"LC2024050017","lawyerId":"20001","lawyerName":"周明远",)"
                R"("lawyerCoId":"10001","lawyerCoName":"岚川市江北区人民调解委员会","submitType":2,)"
                R"("repaymentInfoDto":{"instalmentCount":12,"instalmentDate":31,"agreedRepaymentAmount":5000.0,)"
                R"("agreedRepaymentDate":"2024-05-31","settleCertificateUrl":"","creditorName":"",)"
                R"("repaymentAmount":1000.0,"repaymentDate":"2024-05-31","paymentBankCardNo":"6222 0212 3456 7890",)"
                R"("paymentMode":"1","repaymentMode":"2","repaymentCompanyId":null,"repaymentCompanyName":null,)"
                R"("repaymentChannel":null},"proveAnnexList":[{"caseId":null,"createTime":null,"fileId":"f1",)"
                R"("fileName":"回单.png","fileSize":2048,"fileSuffix":"png",)"
                R"("fileUrl":"http://x/api/file-service/file/preview/f1","id":null,)"
                R"("modifyTime":"2024-06-10 10:00:00","modifyUserId":null,"modifyUserName":null,)"
                R"("subtype":"302","type":"3"}]})"));
        // The account goes only with a bank transfer.
        form.choosePaymentMode(3);
        QVERIFY(form.body()["repaymentInfoDto"]["paymentBankCardNo"].is_null());
        // Changing the mode removes the account from the body only; the typed text stays in the
        // form.
        QCOMPARE(form.accountText(), QStringLiteral("6222 0212 3456 7890"));
    }

    void agreementBody() {
        ExternalMediateUpdateModel form;
        form.setInfo(theCase());
        form.setSubmitType(1);
        form.chooseInstalments(1);
        // A fraction of one half has an exact binary form, so the plain == on the amount below
        // needs no tolerance.
        form.setAgreedAmountText("61600.5");
        form.chooseDate(QDate(2025, 5, 13));
        const Json dto = form.body()["repaymentInfoDto"];
        QVERIFY(form.body()["submitType"] == 1);
        QVERIFY(dto["repaymentMode"] == "1");
        QVERIFY(dto["instalmentCount"] == 1);
        QVERIFY(dto["instalmentDate"] == 13);
        QVERIFY(dto["agreedRepaymentDate"] == "2025-05-13");
        QVERIFY(dto["agreedRepaymentAmount"] == 61600.5);
        // The agreement's date goes out as agreedRepaymentDate, and the repayment's own date stays
        // null because none was picked.
        QVERIFY(dto["repaymentDate"].is_null());
        QVERIFY(form.body()["proveAnnexList"].empty());
    }

    // The last date picked in either field is the one a repayment sends as agreed, and its
    // day is the instalment day of either type; an agreement sends its own deadline.
    void pickedDates_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QDate>("deadline");
        QTest::addColumn<QDate>("repaid");
        QTest::addColumn<QString>("agreed");
        QTest::addColumn<int>("day");
        // The invalid QDate() tells pickedDates to skip the deadline, so the repayment date is the
        // only pick.
        QTest::newRow("repayment on the 31st")
            << 2 << QDate() << QDate(2024, 5, 31) << "2024-05-31" << 31;
        QTest::newRow("deadline, then the repayment")
            << 2 << QDate(2025, 1, 15) << QDate(2024, 6, 2) << "2024-06-02" << 2;
        // Here the two results part: the date sent is the deadline, 15 January 2025, while the day
        // is 2, from the repayment date picked after it.
        QTest::newRow("agreement sends its deadline, the day of the last pick")
            << 1 << QDate(2025, 1, 15) << QDate(2024, 6, 2) << "2025-01-15" << 2;
    }
    void pickedDates() {
        QFETCH(int, type);
        QFETCH(QDate, deadline);
        QFETCH(QDate, repaid);
        QFETCH(QString, agreed);
        QFETCH(int, day);
        ExternalMediateUpdateModel form;
        form.setInfo(theCase());
        // The submit type decides which field chooseDate() fills, so it is switched before each
        // pick. The deadline must come first to make the repayment date the last pick.
        if (deadline.isValid()) {
            form.setSubmitType(1);
            form.chooseDate(deadline);
        }
        form.setSubmitType(2);
        form.chooseDate(repaid);
        // Going to the tested type after both picks shows that the switch itself changes neither
        // date nor the remembered day.
        form.setSubmitType(type);
        const Json dto = form.body()["repaymentInfoDto"];
        QCOMPARE(QString::fromStdString(dto["agreedRepaymentDate"].get<std::string>()), agreed);
        QCOMPARE(dto["instalmentDate"].get<int>(), day);
    }

    // Over a reached agreement a repayment sends no terms of its own, whatever a draft
    // from before the agreement held.
    void repaymentOverAgreement() {
        // The form uses the service, the service the client, and the client the server's address.
        // Declared in this order, they are destroyed in reverse, so none outlives what it depends
        // on.
        CraftedServer server;
        server.replyJson(
            "/order-service/personMediate/getReachAnAgreement",
            R"({"code":200,"msg":"","data":{"totalPay":9000,"reachAnAgreement":true,"instalmentCount":6,"repaymentMode":"2"}})");
        server.replyJson(
            "/order-service/contract/findContractById",
            R"({"code":200,"msg":"","data":[{"id":"p1","companyName":"岚川商业银行"}]})");
        ApiClient http(server.baseUrl());
        MediateService service(&http);
        ExternalMediateUpdateModel form(&service);
        form.setInfo(theCase());
        // These two values play the part of a restored draft. They are set before initData() so
        // that the server's answer has something to override.
        form.chooseInstalments(12);
        form.setAgreedAmountText("5000");
        form.initData();
        QTRY_VERIFY_WITH_TIMEOUT(form.isIdle(), scaledMs(15000));
        // The loaded agreement has replaced the local terms on display: 12 instalments became 6,
        // and 5000 became 9000.0.
        QCOMPARE(form.settleText(), QStringLiteral("分期还款/6期"));
        QCOMPARE(form.agreedAmountText(), QStringLiteral("9000.0"));
        form.choosePaymentMode(3);
        // Payees are chosen by position in the loaded list, so this has to wait until the form is
        // idle.
        form.choosePayee(0);
        form.setAmountText("300");
        form.chooseDate(QDate(2024, 6, 30));
        form.proofFiles()->setInitialFiles({proof()});
        QCOMPARE(form.check(), QVariantMap());
        const Json dto = form.body()["repaymentInfoDto"];
        // The screen shows 6 instalments and 9000.0, yet the body carries 0, "1" and 0.0 for the
        // terms. The date and its day still follow the repayment pick of 30 June.
        QVERIFY(dto["instalmentCount"] == 0);
        QVERIFY(dto["repaymentMode"] == "1");
        QVERIFY(dto["agreedRepaymentAmount"] == 0.0);
        QVERIFY(dto["agreedRepaymentDate"] == "2024-06-30");
        QVERIFY(dto["instalmentDate"] == 30);
        QVERIFY(dto["repaymentCompanyId"] == "p1");
        QVERIFY(dto["paymentBankCardNo"].is_null());
    }

    // An accepted report whose answer names no review still says so and leaves the form,
    // and the same opening cannot send it again.
    void acceptedWithoutReview() {
        CraftedServer server;
        server.replyJson("/order-service/personMediate/getReachAnAgreement",
                         R"({"code":200,"msg":"","data":null})");
        // The list opens with a null entry, which the form must skip: payeeNames() then holds one
        // name, and position 0 means p1.
        server.replyJson(
            "/order-service/contract/findContractById",
            R"({"code":200,"msg":"","data":[null,{"id":"p1","companyName":"岚川商业银行"}]})");
        server.replyJson("/order-service/personMediate/submit",
                         R"({"code":200,"msg":"","data":null})");
        ApiClient http(server.baseUrl());
        MediateService service(&http);
        ExternalMediateUpdateModel form(&service);
        form.setInfo(theCase());
        form.initData();
        QTRY_VERIFY_WITH_TIMEOUT(form.isIdle(), scaledMs(15000));
        QCOMPARE(form.payeeNames(), QStringList{QStringLiteral("岚川商业银行")});
        // An agreement passes check() with instalments, payee, amount and deadline; no payment
        // mode, repaid amount or proof file is set here.
        form.setSubmitType(1);
        form.chooseInstalments(2);
        form.choosePayee(0);
        form.setAgreedAmountText("3000");
        form.chooseDate(QDate(2025, 1, 31));
        QCOMPARE(form.check(), QVariantMap());
        // The spy is attached before submit() so that the signal cannot be missed.
        QSignalSpy left(&form, &ExternalMediateUpdateModel::submittedWithoutReview);
        // True means only that the submit was started. The outcome arrives later with the signal,
        // which wait() must still see come in.
        QVERIFY(form.submit());
        QVERIFY(left.wait(scaledMs(15000)));
        QVERIFY(form.reviewId().isEmpty());
        QVERIFY(!form.submit());
        // Two requests from initData() and one submit make three. A fourth would mean that the
        // refused second submit() had still reached the server.
        QCOMPARE(server.requestCount(), 3);
        QVERIFY(!form.hasDraft());
    }

    // The form's draft outlives a process killed right after a hundred keystrokes, written a
    // handful of times rather than once a key, and stays its user's own.
    void draftSurvivesAKill() {
        // The writer is a separate program because the point is a process that gets no chance to
        // shut down. It reports "ready" and the number of draft writes on one line, then stays
        // alive until killed.
        QProcess writer;
        writer.setProgram(QCoreApplication::applicationDirPath() + "/km-update-draft-writer");
        writer.setArguments({m_prefs});
        writer.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        writer.start();
        QVERIFY(writer.waitForStarted());
        // The wait also ends when the writer exits early, so a failed start shows at once in the
        // comparison below instead of using up the whole timeout.
        QTRY_VERIFY_WITH_TIMEOUT(writer.canReadLine() || writer.state() != QProcess::Running,
                                 scaledMs(15000));
        // value() gives an empty array for a missing part, so an empty or short line fails the
        // checks below rather than reading past the list. A missing count becomes 0, which is
        // under the lower bound.
        const QList<QByteArray> ready = writer.readLine().trimmed().split(' ');
        QCOMPARE(ready.value(0), QByteArray("ready"));
        const int writes = ready.value(1).toInt();
        QVERIFY2(writes >= 1 && writes <= 10, ready.value(1).constData());
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(scaledMs(5000)));
        // CrashExit confirms that the signal ended the writer. SIGKILL cannot be caught, so no
        // exit handler could have saved the draft at the last moment.
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        // init() removed any earlier draft and this process has written none since, so what the
        // new form finds came from the killed writer.
        ExternalMediateUpdateModel form;
        form.setInfo(theCase());
        QVERIFY(form.hasDraft());
        form.restoreDraft();
        // Once restored, the draft is no longer on offer in this form.
        QVERIFY(!form.hasDraft());
        QCOMPARE(form.settleText(), QStringLiteral("分期还款/12期"));
        QCOMPARE(form.agreedAmountText(), QStringLiteral("5000"));
        QCOMPARE(form.paymentModeText(), QStringLiteral("银行转账"));
        QCOMPARE(form.accountText(), QStringLiteral("6222 0212 3456 7890"));
        QCOMPARE(form.amountText(), QStringLiteral("1000.5"));
        QCOMPARE(form.repaymentDateText(), QStringLiteral("2024-06-10"));

        const QString folder = DraftStore::folderFor(QStringLiteral("20001"));
        // The mask keeps the read bits of group and others; the comparison with an empty set
        // requires both to be off.
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFileDevice::Permissions());

        // Another user opening the same case finds nothing.
        actAs(user("20002", "李静"));
        // The case is the same and only the signed-in user differs, so this shows that the user id
        // is part of the draft's key.
        ExternalMediateUpdateModel other;
        other.setInfo(theCase());
        QVERIFY(!other.hasDraft());
        actAs(user("20001", "周明远"));

        form.discardDraft();
        // User 20001 had to be signed in again for this lookup to mean anything, since for 20002
        // there is no draft in either case.
        ExternalMediateUpdateModel again;
        again.setInfo(theCase());
        QVERIFY(!again.hasDraft());
    }
};

// Starts a QCoreApplication, so the tests run without a display but still have the event loop that
// the network replies and signal waits need.
QTEST_GUILESS_MAIN(TestCaseUpdate)
#include "tst_case_update.moc"
