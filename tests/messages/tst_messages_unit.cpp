/*
 * Turns sample platform JSON into MessageInfo and AppRemoteVersionInfo, checks the values derived
 * from them, and drives UpdateDialogModel with version infos built by hand. Most tests come in
 * pairs: a slot ending in _data fills a table, and Qt Test runs the slot of the same base name
 * once per row, where QFETCH reads the columns by name. Bodies with a wrongly typed field must
 * throw JsonReadError instead of reading as a default. The download test swaps the process-wide
 * URL opener for a recorder and listens to the shared toast instance, so no browser starts.
 */
#include <QSignalSpy>
#include <QTest>

#include "model/entity/app_remote_version_info.h"
#include "model/entity/message_info.h"
#include "net/service/app_version_service.h"
#include "ui/dialog/update/update_dialog_model.h"
#include "util/my_toast.h"
#include "util/utils.h"

// Rows whose JSON holds "//" or an escaped quote use plain literals: moc misreads those inside
// raw strings and then finds no test class.
namespace {
Json json(const char* text) {
    return Json::parse(text);
}
}  // namespace

class TestMessagesUnit : public QObject {
    Q_OBJECT

private slots:
    // An invalid QVariant in companyId means that no id is expected. In contentText each entry is
    // the key, a full-width colon, the value and a run of spaces, and the last entry keeps that
    // run too. In the first row 1000.0 keeps its ".0" while 3 stays "3", so numbers must appear as
    // the JSON wrote them.
    void messageReads_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("contentText");
        QTest::addColumn<QVariant>("companyId");
        QTest::addColumn<bool>("joinApply");

        // Keys deliberately out of alphabetical order: the line follows the server.
        QTest::newRow("content as object, server order and number form")
            << QByteArray(R"({"title":"还款通知","command":"1030301",
                "content":{"还款金额":1000.0,"案件编号":"LC1","份数":3}})")
            << "还款通知"
            << "还款金额：1000.0      案件编号：LC1      份数：3      " << QVariant() << false;
        // Here content is a string that holds JSON, so it has to be parsed a second time. The
        // extras entry leaves the shown text, but its companyId must still be picked up, hence
        // "10001" in the id column.
        QTest::newRow("content as the text of an object, extras removed")
            << QByteArray(
                   "{\"title\":\"申请加入机构通知\",\"command\":\"1020101\",\"content\":"
                   "\"{\\\"申请人\\\":\\\"何婷\\\",\\\"extras\\\":{\\\"companyId\\\":\\\"10001\\\"}"
                   ","
                   "\\\"申请机构\\\":\\\"江北\\\"}\"}")
            << "申请加入机构通知"
            << "申请人：何婷      申请机构：江北      " << QVariant("10001") << true;
        // Being a join request depends on the command and not on the id: empty extras give no
        // companyId, yet joinApply stays true. The missing title reads as an empty string.
        QTest::newRow("join request without companyId")
            << QByteArray(R"({"command":"1020101","content":{"extras":{}}})") << ""
            << "" << QVariant() << true;
        QTest::newRow("extras that are not an object are still removed")
            << QByteArray(R"({"title":"t","content":{"a":"1","extras":"x"}})") << "t"
            << "a：1      " << QVariant() << false;
        // Unparsable content costs the message its content line and nothing else: no exception,
        // and the title still reads.
        QTest::newRow("content text that is not JSON")
            << QByteArray(R"({"title":"t","content":"不是JSON"})") << "t"
            << "" << QVariant() << false;
        // "[1,2]" is valid JSON but has no keys to list, so it ends up like text that cannot be
        // parsed.
        QTest::newRow("content text of an array")
            << QByteArray(R"({"title":"t","content":"[1,2]"})") << "t"
            << "" << QVariant() << false;
        QTest::newRow("content a number") << QByteArray(R"({"title":"t","content":5})") << "t"
                                          << "" << QVariant() << false;
        // A null field counts as absent. That differs from a value of the wrong type, which makes
        // the whole message fail in messageWithWrongTypesDoesNotRead.
        QTest::newRow("content absent, nulls allowed")
            << QByteArray(R"({"title":"t","id":null,"senderName":null,"command":null})") << "t"
            << "" << QVariant() << false;
        QTest::newRow("reminder shows its own title whatever the server's")
            << QByteArray(R"({"title":"案件更新超时","command":"CL0501","content":{}})")
            << "您有超过约定更新时间的案件，请及时更新"
            << "" << QVariant() << false;
    }

    // An invalid QVariant does not equal one holding an empty string, so a missing companyId
    // cannot pass for an empty one.
    void messageReads() {
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(QString, contentText);
        QFETCH(QVariant, companyId);
        QFETCH(bool, joinApply);
        const MessageInfo m = MessageInfo::fromJson(Json::parse(body.toStdString()));
        QCOMPARE(m.shownTitle(), title);
        QCOMPARE(m.contentText(), contentText);
        QCOMPARE(m.companyId(), companyId);
        QCOMPARE(m.isUserJoinApply(), joinApply);
        // Looks at the stored content as well as the text built from it, so extras must be taken
        // out of the object itself and not just skipped while the line is put together.
        QVERIFY(!m.content.contains("extras"));
    }

    // Each object row has a single wrongly typed field, so a failing row points at the reader of
    // that field. The content field is more lenient and has no row here: a number there reads as
    // empty content.
    void messageWithWrongTypesDoesNotRead_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("id as a number") << QByteArray(R"({"id":5})");
        QTest::newRow("readFlag as a boolean") << QByteArray(R"({"readFlag":true})");
        QTest::newRow("type as a number") << QByteArray(R"({"type":1})");
        QTest::newRow("modifyTime as an object") << QByteArray(R"({"modifyTime":{}})");
        QTest::newRow("title as a number") << QByteArray(R"({"title":1})");
        QTest::newRow("command as a number") << QByteArray(R"({"command":101})");
        QTest::newRow("createTime as a number") << QByteArray(R"({"createTime":1718000000000})");
        QTest::newRow("not an object") << QByteArray(R"([])");
    }

    // All bodies are well-formed JSON, so the exception has to come from fromJson. An exception of
    // an unrelated type would fail the row.
    void messageWithWrongTypesDoesNotRead() {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 MessageInfo::fromJson(Json::parse(body.toStdString())));
    }

    // Both parts must come out exactly as the server wrote them, with no shift to another time
    // zone.
    void messageTimeAndDate() {
        const MessageInfo m =
            MessageInfo::fromJson(json(R"({"createTime":"2024-06-11 16:20:05"})"));
        QVERIFY(m.hasCreateTime());
        QCOMPARE(m.timeText(), QStringLiteral("16:20:05"));
        QCOMPARE(m.dateText(), QStringLiteral("2024-06-11"));
        QVERIFY(!MessageInfo::fromJson(json(R"({"createTime":null})")).hasCreateTime());
    }

    // A null fixedTitle means that the server's title is shown; otherwise the fixed text replaces
    // it. Two codes may share a command, as 1020305 and 1020306 do with cash. The last two rows
    // cover the fallback: 999 is unknown, and cl0501 shows that codes are matched with their case,
    // since CL0501 has an entry of its own.
    void commandCodes_data() {
        QTest::addColumn<QVariant>("code");  // invalid: no command at all
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shownTitle");
        const QString server = QStringLiteral("服务器标题");
        const struct {
            const char* code;
            const char* name;
            const char* label;
            const char* fixedTitle;
        } rows[] = {
            {"101", "sysMsg", "系统通知", nullptr},
            {"102", "userMsg", "用户消息", nullptr},
            {"1020101", "userJoinApply", "申请加入机构通知", nullptr},
            {"1020202", "userJoinReviewed", "加入机构通知", nullptr},
            {"1020302", "userJoined", "加入机构通知", nullptr},
            {"1020303", "userExitCompany", "退出机构通知", nullptr},
            {"1020304", "agencyReviewed", "机构审核通知", nullptr},
            {"103", "caseMsg", "案件通知", nullptr},
            {"1030101", "caseReviewed", "案件审核通知", nullptr},
            {"1030202", "caseUpdate", "案件处置通知", nullptr},
            {"1030203", "compromise", "达成和解通知", nullptr},
            {"1030204", "mediated", "达成调解解通知", nullptr},
            {"1030301", "repayment", "还款通知", nullptr},
            {"1030302", "prepayment", "提前还款通知", nullptr},
            {"1020305", "cash", "提现通知", nullptr},
            {"1020306", "cash", "提现通知", nullptr},
            {"1020307", "transfer", "转账通知", nullptr},
            {"1030401", "repaymentReview", "还款审核通知", nullptr},
            {"CL0101", "courtPayment", "法院缴费",
             "您有需确认缴纳立案费或公告费的案件，请及时确认"},
            {"CL0201", "trialSessions", "案件开庭", "您有需要开庭的案件，请合理安排时间"},
            {"CL0301", "judgmentEffective", "判决生效",
             "您有已判决且已到生效时间的案件，请及时确认"},
            {"CL0401", "debtorRepayment", "债务方还款",
             "您有已到债务方约定还款日的案件，请及时确认"},
            {"CL0501", "timeoutUnhandled", "更新超时", "您有超过约定更新时间的案件，请及时更新"},
            {"999", "newMsg", "新通知", nullptr},
            {"cl0501", "newMsg", "新通知", nullptr},
        };
        // The expected text is put together from the short name: "103" with caseMsg becomes
        // "MessageCommand.caseMsg". The codes are plain ASCII, while the labels and titles need
        // decoding from UTF-8.
        for (const auto& r : rows)
            QTest::newRow(r.code) << QVariant(QString::fromLatin1(r.code))
                                  << QStringLiteral("MessageCommand.") + QLatin1String(r.name)
                                  << QString::fromUtf8(r.label)
                                  << (r.fixedTitle ? QString::fromUtf8(r.fixedTitle) : server);
        QTest::newRow("absent") << QVariant() << "MessageCommand.newMsg"
                                << "新通知" << server;
    }

    void commandCodes() {
        QFETCH(QVariant, code);
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(QString, shownTitle);
        Json body{{"title", "服务器标题"}};
        // An invalid code leaves the key out altogether, which is a different case from the null
        // command read in messageReads.
        if (code.isValid()) body["command"] = code.toString().toStdString();
        const MessageInfo m = MessageInfo::fromJson(body);
        QCOMPARE(messageCommandText(m.command), text);
        QCOMPARE(m.commandLabel(), label);
        QCOMPARE(m.shownTitle(), shownTitle);
    }

    // The label function takes an optional, and having no command must give the same label as an
    // unknown code.
    void noCommandIsLabelledNew() {
        QCOMPARE(messageCommandLabel(std::nullopt), QStringLiteral("新通知"));
    }

    // An update is offered when hasUpdate is true and the path is not empty; the rows break one
    // condition at a time. fileSize and version are not compared, so these rows just show that a
    // fractional size and a text version are accepted.
    void versionInfoReads_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offers");
        QTest::addColumn<bool>("isForce");
        QTest::addColumn<QString>("content");
        QTest::newRow("a forced build")
            << QByteArray(
                   "{\"path\":\"https://x.cn/a.exe\",\"hasUpdate\":true,\"fileSize\":5.5,"
                   "\"content\":\"修复\",\"version\":\"1.1\",\"isForce\":true}")
            << true << true << "修复";
        QTest::newRow("update with an empty path offers nothing")
            << QByteArray(R"({"path":"","hasUpdate":true})") << false << false << "";
        QTest::newRow("update without a path offers nothing")
            << QByteArray(R"({"hasUpdate":true,"content":"x"})") << false << false << "x";
        QTest::newRow("no update despite a path")
            << QByteArray("{\"path\":\"https://x.cn/a\",\"hasUpdate\":false}") << false << false
            << "";
        // Nulls must give the same defaults as missing keys: false for the flags and an empty
        // content.
        QTest::newRow("nulls read as absent")
            << QByteArray(
                   R"({"path":null,"hasUpdate":null,"fileSize":null,"content":null,"version":null,"isForce":null})")
            << false << false << "";
    }

    void versionInfoReads() {
        QFETCH(QByteArray, body);
        QFETCH(bool, offers);
        QFETCH(bool, isForce);
        QFETCH(QString, content);
        const auto info = AppRemoteVersionInfo::fromJson(Json::parse(body.toStdString()));
        QCOMPARE(info.offersUpdate(), offers);
        QCOMPARE(info.isForce, isForce);
        QCOMPARE(info.content, content);
    }

    // Values are not converted: the text "true" and the number 1 are both refused as booleans. A
    // null body is refused too, although a null field inside an object is accepted.
    void versionInfoWithWrongTypesFails_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("hasUpdate as text")
            << QByteArray("{\"hasUpdate\":\"true\",\"path\":\"https://x\"}");
        QTest::newRow("isForce as a number") << QByteArray(R"({"isForce":1})");
        QTest::newRow("path as a number") << QByteArray(R"({"path":5})");
        QTest::newRow("fileSize as text") << QByteArray(R"({"fileSize":"52428800"})");
        QTest::newRow("version as a number") << QByteArray(R"({"version":1.1})");
        QTest::newRow("content as a list") << QByteArray(R"({"content":[]})");
        QTest::newRow("no object") << QByteArray(R"(null)");
    }

    void versionInfoWithWrongTypesFails() {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 AppRemoteVersionInfo::fromJson(Json::parse(body.toStdString())));
    }

    // The flags may be set together, so the order of the checks decides: macOS, then iOS, then
    // android, and "3" when none is set. With iOS and android both true the result is "2"; with
    // all three it is "4".
    void optSystemOrder_data() {
        QTest::addColumn<bool>("macOS");
        QTest::addColumn<bool>("iOS");
        QTest::addColumn<bool>("android");
        QTest::addColumn<QString>("code");
        QTest::newRow("windows or linux") << false << false << false << "3";
        QTest::newRow("android") << false << false << true << "1";
        QTest::newRow("iOS before android") << false << true << true << "2";
        QTest::newRow("macOS first") << true << true << true << "4";
    }

    // The platform flags are passed in as arguments, so each branch can be tested on whatever
    // machine runs this.
    void optSystemOrder() {
        QFETCH(bool, macOS);
        QFETCH(bool, iOS);
        QFETCH(bool, android);
        QFETCH(QString, code);
        QCOMPARE(AppVersionService::optSystemFor(macOS, iOS, android), code);
    }

    // Unlike the table above, this depends on the host: "3" is the code given there for Windows or
    // Linux.
    void thisDesktopIsPlatformThree() {
        QCOMPARE(AppVersionService::currentOptSystem(), QStringLiteral("3"));
    }

    // Just the http and https rows may reach the opener. Without a scheme QUrl takes the text as a
    // relative address, so that row is refused as well.
    void downloadOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.kestrelmed.cn/d/a.exe" << true;
        QTest::newRow("http") << "http://127.0.0.1:8080/download/kestrelmed" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "www.kestrelmed.cn" << false;
    }

    void downloadOpensOnlyWebAddresses() {
        QFETCH(QString, path);
        QFETCH(bool, opened);
        QList<QUrl> launched;
        // Returning true reports a successful launch, so a failure toast in this test must come
        // from the model refusing the address. The lambda holds a reference to the local list,
        // which is why an empty opener is set at the end, before the list goes away.
        Utils::setUrlOpener([&launched](const QUrl& url) {
            launched << url;
            return true;
        });
        QSignalSpy toasts(&MyToast::instance(), &MyToast::toastRequested);
        UpdateDialogModel model;
        AppRemoteVersionInfo info;
        info.hasUpdate = true;
        info.path = path;
        model.setInfo(info);
        QCOMPARE(model.openDownload(), opened);
        // A launch and a toast exclude each other: an accepted path gives one launch and no toast,
        // a refused one gives no launch and one toast.
        QCOMPARE(launched.size(), opened ? 1 : 0);
        if (opened) QCOMPARE(launched.first(), QUrl(path));
        QCOMPARE(toasts.size(), opened ? 0 : 1);
        if (!opened) QCOMPARE(toasts.first().first().toString(), QStringLiteral("打开链接失败！"));
        Utils::setUrlOpener({});
    }

    // canCancel must follow the latest info and not the first one set. Each setInfo emits
    // infoChanged once, so two calls give a count of 2.
    void onlyAnUnforcedUpdateCanBeCancelled() {
        UpdateDialogModel model;
        QSignalSpy changed(&model, &UpdateDialogModel::infoChanged);
        AppRemoteVersionInfo info;
        info.isForce = true;
        model.setInfo(info);
        QVERIFY(!model.canCancel());
        info.isForce = false;
        model.setInfo(info);
        QVERIFY(model.canCancel());
        QCOMPARE(changed.size(), 2);
    }
};

// No widgets are used, so a core application without a display is enough. The class with Q_OBJECT
// sits in a source file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestMessagesUnit)
#include "tst_messages_unit.moc"
