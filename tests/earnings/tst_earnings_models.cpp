/*
 * Tests the earnings screens' models and records against an HTTP server running inside the test
 * process. Its routes answer from fields of the test class, so a test sets the cards, pending
 * cases, review pages or a refusal first and then drives a model through the real services and
 * ApiClient. What the models send is collected in m_sent, and what they tell the user ends up in
 * m_lastToast. Server and models share one thread, so an answer arrives only while a test waits
 * with the event loop running.
 */
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "manager/app_router.h"
#include "manager/session.h"
#include "manager/storage_manager.h"
#include "model/entity/address_info.h"
#include "model/entity/bank_card_info.h"
#include "model/entity/earnings_records.h"
#include "net/api/base_http.h"
#include "net/service/bank_card_service.h"
#include "net/service/expenditure_service.h"
#include "net/service/user_service.h"
#include "net/service/withdrawal_apply_service.h"
#include "test_timing.h"
#include "ui/pages/earnings/bank_card_models.h"
#include "ui/pages/earnings/cash_models.h"
#include "util/event_bus.h"
#include "util/money.h"
#include "util/my_toast.h"

namespace {
// Filled by keepLog while that handler is installed, and searched afterwards for card numbers.
QStringList g_log;
void keepLog(QtMsgType, const QMessageLogContext&, const QString& text) {
    g_log << text;
}
QByteArray envelope(const QByteArray& data) {
    return R"({"code":200,"msg":"ok","data":)" + data + "}";
}
// The refusal sits in the body's code, 500, while the HTTP status stays at its default of 200. The
// models therefore see a business error with a message and not a transport failure.
QByteArray refusal(const QString& msg) {
    return QStringLiteral(R"({"code":500,"msg":"%1","data":null})").arg(msg).toUtf8();
}
// Dereferences the parse result directly, so it is meant for literals known to be valid JSON.
Json parsed(const char* text) {
    return *JsonText::parse(QByteArray(text));
}
// A case of the application list.
QByteArray pending(const QString& caseNo, const QString& amount, const QString& billIds) {
    // The amount goes in without quotes and arrives as a JSON number. A null billIds leaves the
    // key out altogether, which is what the {} passed for case C3 does; that is different from
    // sending an empty array.
    return QStringLiteral(R"({"canWithdrawal":%1,"caseNo":"%2","debtorName":"某某"%3})")
        .arg(amount, caseNo, billIds.isNull() ? QString() : ",\"billIds\":" + billIds)
        .toUtf8();
}
QByteArray applications(int count, int firstId) {
    QByteArray rows;
    for (int i = 0; i < count; ++i) {
        if (i) rows += ',';
        // Ids count up from firstId, so applications(20, 100) holds "100" to "119". With a count
        // of 0 the loop adds nothing and the page has an empty content and a total of 0.
        rows += QStringLiteral(R"({"id":"%1","applyAmount":200,"applyTime":"2024-06-10 16:20:00"})")
                    .arg(firstId + i)
                    .toUtf8();
    }
    return R"({"content":[)" + rows + R"(],"totalElements":)" + QByteArray::number(count) + "}";
}
}  // namespace

// The earnings models against a platform whose answers the test decides.
class TestEarningsModels : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QHttpServer m_server;
    // The services below keep a raw pointer to this client. Being declared first, it is destroyed
    // after them.
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<BankCardService> m_cards;
    std::unique_ptr<ExpenditureService> m_expenditure;
    std::unique_ptr<WithdrawalApplyService> m_applications;
    std::unique_ptr<UserService> m_users;
    // Read anew for each request, so a test can change the answer between two loads of the same
    // model.
    QByteArray m_cardList = "[]";
    bool m_cardsFail = false;
    QByteArray m_pending = "[]";
    // Keyed by page number starting at 1. A page that is not in the map is answered as an empty
    // one.
    QMap<int, QByteArray> m_reviewPages;
    QList<QByteArray> m_sent;  // bodies of additions and applications
    QString m_refuse;          // the next addition, application or unbinding is refused
    // Keeps counting through the whole run, as init does not reset it. A test has to compare with
    // the value it saw at its start.
    int m_codeRequests = 0;
    QString m_lastToast;

    QHttpServerResponse json(const QByteArray& data) {
        return QHttpServerResponse("application/json", envelope(data));
    }
    // Shared by the routes that change something. The body is recorded before the refusal is
    // looked at, so refused attempts count in m_sent as well.
    QHttpServerResponse actionAnswer(const QHttpServerRequest& r) {
        m_sent << r.body();
        if (!m_refuse.isEmpty())
            return QHttpServerResponse("application/json", refusal(std::exchange(m_refuse, {})));
        return json("null");
    }
    // Waits until the model is neither loading nor busy; checking only one of them could return
    // while the other kind of work is still under way. The waiting also runs the event loop on
    // which the server answers.
    template <typename M>
    bool loaded(M& model) {
        return QTest::qWaitFor([&] { return !model.loading() && !model.isBusy(); },
                               scaledMs(10000));
    }

private slots:
    // Runs once for the class. The routes read the fields at request time and not here, so
    // registering them once is enough for tests that want different answers.
    void initTestCase() {
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        UserInfo u;
        u.id = "u1";
        u.mobile = "13800000001";
        u.employeeName = "周明远";
        u.accessToken = "t";
        Session::instance().setUser(u);
        connect(&MyToast::instance(), &MyToast::toastRequested, this,
                [this](const QString& text) { m_lastToast = text; });
        connect(&MyToast::instance(), &MyToast::overlayRequested, this,
                [this](MyToast::OverlayKind, const QString& text) {
                    // Overlay requests may carry no text; skipping those keeps the last message
                    // readable for the test.
                    if (!text.isEmpty()) m_lastToast = text;
                });
        m_server.route("/api/user-service/bankCard/getBankCard", [this] {
            if (m_cardsFail) return QHttpServerResponse("application/json", refusal("查询失败"));
            return json(m_cardList);
        });
        m_server.route("/api/user-service/bankCard/addBankCard",
                       [this](const QHttpServerRequest& r) { return actionAnswer(r); });
        m_server.route(
            "/api/user-service/bankCard/cancelBankCard/<arg>",
            [this](const QString&, const QHttpServerRequest& r) { return actionAnswer(r); });
        m_server.route("/api/order-service/expenditureBill/findPTOdoPeopleLoginBill",
                       [this] { return json(m_pending); });
        m_server.route("/api/order-service/withdrawalApply/peopleMediateApply",
                       [this](const QHttpServerRequest& r) { return actionAnswer(r); });
        m_server.route("/api/order-service/withdrawalApply/lawyerFindPage",
                       [this](const QHttpServerRequest& r) {
                           const auto body = JsonText::parse(r.body());
                           const int page = (*body)["pageNumber"].get<int>();
                           // The fallback is an empty page, so asking past the end gives a normal
                           // answer without rows and not an error.
                           return json(m_reviewPages.value(page, applications(0, 0)));
                       });
        m_server.route(
            "/api/order-service/withdrawalApply/cancelApply/<arg>",
            [this](const QString&, const QHttpServerRequest& r) { return actionAnswer(r); });
        m_server.route("/api/user-service/employeeAppI/getVCode", [this] {
            ++m_codeRequests;
            // Each answer has its own id, "code1", "code2" and so on, which lets verifyPhone tell
            // which request a code belongs to.
            return json(QStringLiteral(R"({"id":"code%1"})").arg(m_codeRequests).toUtf8());
        });
        // No port is given, so the system picks a free one and parallel test runs do not collide.
        // A port of 0 means that listening failed.
        const quint16 port = m_server.listen(QHostAddress::LocalHost);
        QVERIFY(port);
        m_client = std::make_unique<ApiClient>(QStringLiteral("http://127.0.0.1:%1/api").arg(port));
        m_cards = std::make_unique<BankCardService>(m_client.get());
        m_expenditure = std::make_unique<ExpenditureService>(m_client.get());
        m_applications = std::make_unique<WithdrawalApplyService>(m_client.get());
        m_users = std::make_unique<UserService>(m_client.get());
    }

    // Resets what would leak from one test into the next, such as the failing card query that
    // cardList leaves switched on. The card list, pending cases and review pages stay as they
    // were, so a test that needs them sets its own.
    void init() {
        m_lastToast.clear();
        m_sent.clear();
        m_refuse.clear();
        m_cardsFail = false;
    }

    // Amounts as the screens write them, from what the platform sends.
    void amounts_data() {
        // The value column holds raw JSON, so the quotes of the "text" row are part of it and that
        // amount arrives as a string.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("plain");
        QTest::newRow("whole number") << QByteArray("200") << "200.00"
                                      << "200.0";
        QTest::newRow("one decimal") << QByteArray("450.5") << "450.50"
                                     << "450.5";
        QTest::newRow("two decimals") << QByteArray("300.75") << "300.75"
                                      << "300.75";
        QTest::newRow("text") << QByteArray("\"1234.5\"") << "1,234.50"
                              << "1234.5";
        // Text that is no number reads as zero and does not throw, so one odd amount does not cost
        // the whole record.
        QTest::newRow("not a number") << QByteArray("\"abc\"") << "0.00"
                                      << "0.0";
        // 0.29 times 100 is 28.999999999999996 in binary floating point. Cutting that off would
        // give 28 cents, so the conversion has to round to show 0.29.
        QTest::newRow("binary fraction") << QByteArray("0.29") << "0.29"
                                         << "0.29";
    }
    void amounts() {
        QFETCH(QByteArray, value);
        QFETCH(QString, grouped);
        QFETCH(QString, plain);
        // The same value goes through two records because they write it differently: the ranking
        // with thousands separators and two decimals, the application with at least one decimal
        // and no more than needed, as 450.50 against 450.5.
        const auto item = OrganBillRankItem::fromJson(
            *JsonText::parse(R"({"employeeName":"甲","totalAmount":)" + value + "}"));
        QCOMPARE(item.amountText(), grouped);
        const auto w =
            WithdrawalBillInfo::fromJson(*JsonText::parse(R"({"applyAmount":)" + value + "}"));
        QCOMPARE(w.applyAmountText(), plain);
    }

    // The records read what the platform may leave out.
    void records() {
        const auto noBills = CashPending::fromJson(parsed(R"({"caseNo":"C1","debtorName":"甲"})"));
        QVERIFY(noBills.billIds.isEmpty());
        QCOMPARE(noBills.canWithdrawal, qint64(0));
        // Bill ids may come as numbers or as text, even mixed in one array; both end up as text.
        const auto numericIds =
            CashPending::fromJson(parsed(R"({"caseNo":"C1","debtorName":"甲","billIds":[7,"8"]})"));
        QCOMPARE(numericIds.billIds, QStringList({"7", "8"}));
        const auto w = WithdrawalBillInfo::fromJson(
            parsed(R"({"id":"9","expenditureBillList":[{"caseNo":"C1","payableAmount":"12.5"}]})"));
        // The application has no applyAmount, which reads as zero and is written in the plain form
        // with one decimal.
        QCOMPARE(w.applyAmountText(), QString("0.0"));
        QCOMPARE(w.billList.size(), 1);
        // Amounts are held as whole cents: the text "12.5" becomes 1250.
        QCOMPARE(w.billList.first().payableAmount, qint64(1250));
        // The bill was sent without an id and still reads with one. It is not taken from the
        // application around it, whose id is "9".
        QCOMPARE(w.billList.first().id, QString("1"));
        // A content that is an object where an array is expected gives an empty list and no
        // exception.
        QVERIFY(WithdrawalBillInfo::listFromPage(parsed(R"({"content":{}})")).isEmpty());
        const auto ranking = OrganBillRankInfo::listFromJson(parsed(
            R"([{"companyName":"甲","list":[{"employeeName":"a"},{"employeeName":"b"},
                {"employeeName":"c"},{"employeeName":"d"}]},{"companyName":"乙","list":"x"}])"));
        QCOMPARE(ranking.size(), 2);
        QCOMPARE(ranking[0].list[2].rankIcon(), QString("assets/images/icon_ranking_3.svg"));
        // Ranks are counted from 1 and padded to two digits, so index 3 reads "04" while 10 below
        // needs no padding.
        QCOMPARE(ranking[0].list[3].rankText(), QString("04"));
        // A list that is not an array empties the ranking of that company only; the company itself
        // stays, hence the size of 2 above.
        QVERIFY(ranking[1].list.isEmpty());
        QCOMPARE(EarningsTexts::rankText(10), QString("10"));
        // Missing bills or amounts are tolerated, but without debtorName the record is rejected as
        // a whole.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 CashPending::fromJson(parsed(R"({"caseNo":"C1"})")));
    }

    void rankColumns_data() {
        // The expected counts fit one column for each full 340 of width, with a minimum of one:
        // 339 gives 1, 700 has room for two (680) and 1020 for exactly three.
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow") << 200.0 << 1;
        QTest::newRow("just under") << 339.0 << 1;
        QTest::newRow("two") << 700.0 << 2;
        QTest::newRow("three") << 1020.0 << 3;
    }
    void rankColumns() {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(OrganBillModel::columns(width), columns);
    }

    // Card numbers: masked in lists, whole only on the detail screen.
    void cardNumbers_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("masked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("grouped");
        // Grouping puts a space after each full group of four, so sixteen digits end with a
        // trailing space while nineteen end in the open group "786" without one.
        QTest::newRow("sixteen") << "6222023305100688"
                                 << "**** **** **** 0688"
                                 << "中国工商银行（0688）"
                                 << "6222 0233 0510 0688 ";
        // The mask has the same length as for sixteen digits, so a masked number does not give
        // away how long the real one is.
        QTest::newRow("nineteen") << "6217003305123456786"
                                  << "**** **** **** 6786"
                                  << "中国工商银行（6786）"
                                  << "6217 0033 0512 3456 786";
        // With fewer than four digits there is no group to cut off, so the whole number follows
        // the mask and appears in the title.
        QTest::newRow("three digits") << "123"
                                      << "**** **** **** 123"
                                      << "中国工商银行（123）"
                                      << "123";
    }
    void cardNumbers() {
        QFETCH(QString, number);
        QFETCH(QString, masked);
        QFETCH(QString, title);
        QFETCH(QString, grouped);
        BankCardInfo card;
        card.bankName = "中国工商银行";
        card.bankCardNo = number;
        QCOMPARE(card.maskedNo(), masked);
        QCOMPARE(card.itemTitle(), title);
        QCOMPARE(card.groupedNo(), grouped);
    }

    void cardRecord() {
        const auto card = BankCardInfo::fromJson(parsed(
            R"({"id":"5","type":"2","employeeId":"u1","bankAccountName":"周明远","bankName":"中国银行",
                "bankCardNo":"6203023306000120","companyId":"10001"})"));
        // Type "2" is an organisation account; the personal cards elsewhere in these tests have
        // type "1".
        QVERIFY(!card.isPerson());
        QCOMPARE(card.typeLabel(), QString("机构账户"));
        QCOMPARE(card.typeLine(), QString("机构账户 ｜ 周明远"));
        // Compares the text and not the parsed object, so the order of the keys is checked too.
        // Fields missing from the input, mobile and companyName, are written as null, and
        // isDefault as false.
        QCOMPARE(JsonText::dumpText(card.toJson()),
                 QString(R"({"id":"5","type":"2","employeeId":"u1","bankAccountName":"周明远",)"
                         R"("bankName":"中国银行","bankCardNo":"6203023306000120","mobile":null,)"
                         R"("companyId":"10001","companyName":null,"isDefault":false})"));
    }

    void bankSearch_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << "" << QStringList{"中国工商银行", "中国银行", "ABC Bank"};
        QTest::newRow("part of a name") << "工商" << QStringList{"中国工商银行"};
        // The match works in both directions: a bank is found when its name contains the keyword,
        // or when the keyword contains its name. "中国银行岚川分行" contains "中国银行" but not "中国工商银行", so
        // one bank remains.
        QTest::newRow("contains a whole name") << "中国银行岚川分行" << QStringList{"中国银行"};
        QTest::newRow("both ways, in order") << "中国" << QStringList{"中国工商银行", "中国银行"};
        QTest::newRow("case-sensitive") << "abc" << QStringList{};
    }
    void bankSearch() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, shown);
        const QList<BankOrgan> banks{
            {"102", "中国工商银行"}, {"104", "中国银行"}, {"9", "ABC Bank"}};
        QStringList names;
        // The filter keeps the order of the given list, and the comparison below depends on that.
        for (const auto& b : BankOrgan::filter(banks, keyword)) names << b.bankName;
        QCOMPARE(names, shown);
    }

    // The number field keeps digits in groups of four; the body sends them without spaces.
    void cardNumberField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("digits");
        QTest::newRow("grouped as typed") << "62220233051"
                                          << "6222 0233 051"
                                          << "62220233051";
        QTest::newRow("letters and signs dropped") << "6a2-2 2x"
                                                   << "6222"
                                                   << "6222";
        // Spaces in pasted text are taken out and put back by the grouping. The field shows no
        // space after the last full group, unlike groupedNo of the card record.
        QTest::newRow("pasted with spaces") << "6222 0233 0510 0688"
                                            << "6222 0233 0510 0688"
                                            << "6222023305100688";
        // The limit counts the spaces as well. Six groups of four with a space each take 30
        // characters, two more digits make 32, so 26 of the 40 digits are left.
        QTest::newRow("32 characters at most")
            << QString(40, u'1') << "1111 1111 1111 1111 1111 1111 11" << QString(26, u'1');
    }
    void cardNumberField() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, digits);
        BankCardAddModel form(m_cards.get(), nullptr);
        form.setBankCardNo(typed);
        QCOMPARE(form.bankCardNo(), shown);
        // The body is read through form(), the same data that submit sends, to see that the
        // display spaces stay out of it.
        QCOMPARE(QString::fromStdString(form.form().toJson()["bankCardNo"].get<std::string>()),
                 digits);
    }

    // "确认" tells the first missing field, in the form's order.
    void addChecks_data() {
        // "filled" says how many fields are set, counted in the order of the form, so each row
        // expects the message for the field that comes next.
        QTest::addColumn<int>("filled");
        QTest::addColumn<QString>("problem");
        QTest::newRow("nothing") << 0 << "请选择开户名";
        QTest::newRow("holder only") << 1 << "请输入银行卡号";
        QTest::newRow("no bank") << 2 << "请选择开户行";
        QTest::newRow("no branch") << 3 << "请输入开户行支行名称";
        QTest::newRow("no location") << 4 << "请选择开户行支行所在地";
        QTest::newRow("complete") << 5 << "";
    }
    void addChecks() {
        QFETCH(int, filled);
        QFETCH(QString, problem);
        BankCardAddModel form(m_cards.get(), nullptr);
        // The conditions build on each other: filled = 3 sets holder, number and bank, and leaves
        // the branch as the first gap.
        if (filled > 0) form.setBankAccountName("周明远");
        if (filled > 1) form.setBankCardNo("6222023305100688");
        if (filled > 2) form.setBank({"102", "中国工商银行"});
        if (filled > 3) form.setOpenBank("江北支行");
        if (filled > 4) {
            // A location is a province record with the chosen city nested inside it; setArea takes
            // both from this one value.
            AddressInfo province("33", "东川省", {AddressInfo("3301", "岚川市", {})});
            QVERIFY(form.setArea(QVariantList{QVariant::fromValue(province)}));
        }
        QCOMPARE(form.problem(), problem);
        QSignalSpy added(&form, &BankCardAddModel::added);
        // submit returns false when it stops at a missing field, and the message shown then is the
        // one problem() returns.
        QCOMPARE(form.submit(), problem.isEmpty());
        if (!problem.isEmpty()) {
            QCOMPARE(m_lastToast, problem);
            return;
        }
        QVERIFY(added.wait(scaledMs(10000)));
        QCOMPARE(m_lastToast, QString("添加成功"));
        QCOMPARE(m_sent.size(), 1);
        // The full text pins the order of the keys and the defaults. The number goes out without
        // spaces, province and city are sent with name and id, and message fields that were not
        // filled in are null.
        QCOMPARE(QString::fromUtf8(m_sent.first()),
                 QString(R"({"type":"1","bankAccountName":"周明远","bankId":"102",)"
                         R"("bankName":"中国工商银行","openBank":"江北支行",)"
                         R"("bankCardNo":"6222023305100688","province":"东川省","provinceId":"33",)"
                         R"("city":"岚川市","cityId":"3301","idCard":"","mobile":"","msgId":null,)"
                         R"("msgCode":null,"isDefault":false})"));
    }

    // A province without a city is no location; the form keeps what was typed when refused.
    void addEdges() {
        BankCardAddModel form(m_cards.get(), nullptr);
        form.setBankAccountName("周明远");
        form.setBankCardNo("6222023305100688");
        form.setBank({"102", "中国工商银行"});
        form.setOpenBank("江北支行");
        // No child city here, so setArea refuses the value, leaves the area text empty and tells
        // the user which field is missing.
        AddressInfo noCity("53", "云岭省", {});
        QVERIFY(!form.setArea(QVariantList{QVariant::fromValue(noCity)}));
        QCOMPARE(form.areaText(), QString());
        QCOMPARE(m_lastToast, QString("请选择开户行支行所在地"));
        // An empty path is refused in the same way, and the location remains the first open
        // problem of the form.
        QVERIFY(!form.setArea(QVariantList{}));
        QCOMPARE(form.problem(), QString("请选择开户行支行所在地"));

        AddressInfo province("33", "东川省", {AddressInfo("3301", "岚川市", {})});
        QVERIFY(form.setArea(QVariantList{QVariant::fromValue(province)}));
        QCOMPARE(form.areaText(), QString("东川省-岚川市"));
        // Set only now because the refusals above are decided in the form and send no request that
        // could use it up.
        m_refuse = "银行卡号校验失败";
        QSignalSpy failed(&form, &BankCardAddModel::actionFailed);
        // True means that the form was complete and the request went out; whether the platform
        // accepts it is known only when a signal comes.
        QVERIFY(form.submit());
        QVERIFY(failed.wait(scaledMs(10000)));
        QCOMPARE(m_lastToast, QString("银行卡号校验失败"));
        QCOMPARE(form.bankCardNo(), QString("6222 0233 0510 0688"));
        // Being idle again is what allows the user to correct the number and submit once more.
        QVERIFY(form.isIdle());
    }

    // Organisation cards never show; unbinding edits the list in place; a failure keeps it.
    void cardList() {
        m_cardList = R"([
            {"id":"1","type":"1","employeeId":"u1","bankAccountName":"周明远","bankName":"中国工商银行","bankCardNo":"6222023305100688"},
            {"id":"2","type":"2","employeeId":"u1","bankAccountName":"机构","bankName":"中国银行","bankCardNo":"6203023306000120"},
            {"id":"3","type":"1","employeeId":"u1","bankAccountName":"周明远","bankName":"中国建设银行","bankCardNo":"6217003305123456786"}])";
        BankCardModel model(m_cards.get(), nullptr);
        model.initData();
        QVERIFY(loaded(model));
        // Of the three cards the one with id "2" has type "2" and is left out, so the second row
        // is id "3".
        QCOMPARE(model.rows()->rowCount(), 2);
        QCOMPARE(model.rows()->at(1).id, QString("3"));

        m_refuse = "银行卡不存在";
        QSignalSpy failed(&model, &BankCardModel::actionFailed);
        QVERIFY(model.deleteCard("1"));
        QVERIFY(failed.wait(scaledMs(10000)));
        QCOMPARE(m_lastToast, QString("银行卡不存在"));
        // The row is removed only after the platform agrees, so a refused unbinding has nothing to
        // put back.
        QCOMPARE(model.rows()->rowCount(), 2);

        QSignalSpy deleted(&model, &BankCardModel::deleted);
        // The server still answers with all three cards, so an empty list at the end shows that
        // the rows were removed in the model and not fetched again. Waiting for each signal keeps
        // the two deletions apart.
        for (const QString id : {"1", "3"}) {
            QVERIFY(model.deleteCard(id));
            QVERIFY(deleted.wait(scaledMs(10000)));
        }
        QCOMPARE(m_lastToast, QString("解绑成功"));
        QVERIFY(model.isEmpty());

        // A platform list that is not empty may still show nothing: an organisation card alone
        // counts as no card at all.
        m_cardList =
            R"([{"id":"2","type":"2","employeeId":"u1","bankAccountName":"机构","bankName":"中国银行","bankCardNo":"6203023306000120"}])";
        BankCardModel onlyOrganisation(m_cards.get(), nullptr);
        onlyOrganisation.initData();
        QVERIFY(loaded(onlyOrganisation));
        QVERIFY(onlyOrganisation.isEmpty());

        SelectBankModel dialog(m_cards.get(), nullptr);
        dialog.load();
        // loaded() tells a finished, empty answer from one that has not arrived; the emptiness
        // check alone would pass before the request returns.
        QVERIFY(QTest::qWaitFor([&] { return dialog.loaded(); }, scaledMs(10000)));
        QVERIFY(dialog.cards().isEmpty());
        m_cardsFail = true;
        SelectBankModel failing(m_cards.get(), nullptr);
        QSignalSpy gone(&failing, &SelectBankModel::failed);
        failing.load();
        QVERIFY(gone.wait(scaledMs(10000)));
        // The dialog shows its own text and not the "查询失败" sent by the platform.
        QCOMPARE(m_lastToast, QString("银行卡获取失败"));
    }

    // The choice: tick order kept, totals in cents, cases without bills not choosable.
    void selection() {
        // C1 has two bills, C2 and C4 have one each, and C3 has none. C3 stays visible as a row
        // but is left out of caseCount, which is why four rows give 3.
        m_pending = "[" + pending("C1", "100.5", R"(["b1","b2"])") + "," +
                    pending("C2", "200.25", R"(["b3"])") + "," + pending("C3", "50", {}) + "," +
                    pending("C4", "1000", R"(["b4"])") + "]";
        CashOutModel model(m_expenditure.get(), nullptr);
        model.initData();
        QVERIFY(loaded(model));
        QCOMPARE(model.caseCount(), 3);
        // Ticks the second row before the first. The bill ids follow that order, b3 and then b1
        // and b2, and the total is 200.25 + 100.50 = 300.75.
        model.toggle(1);
        model.toggle(0);
        QCOMPARE(model.totalText(), QString("300.75"));
        QCOMPARE(model.billIds(), QStringList({"b3", "b1", "b2"}));
        model.toggle(2);  // no bills: stays unticked
        QVERIFY(!model.rows()->at(2).checked);
        QCOMPARE(model.totalText(), QString("300.75"));
        model.toggle(1);
        QCOMPARE(model.totalText(), QString("100.50"));
        // Ticking C2 and C4 on top of C1 gives 100.50 + 200.25 + 1000 = 1,300.75. All counts as
        // ticked although C3 is not, since it cannot be chosen.
        model.toggle(1);
        model.toggle(3);
        QVERIFY(model.allChecked());
        QCOMPARE(model.totalText(), QString("1,300.75"));
        model.toggle(0);
        QVERIFY(!model.allChecked());
        model.changedBillAllCheck(true);
        QCOMPARE(model.checkedCount(), 3);
        // Ticking all puts the ids in list order, whatever was ticked before: C2 and C4 already
        // were, yet b1 comes first.
        QCOMPARE(model.billIds(), QStringList({"b1", "b2", "b3", "b4"}));
        model.changedBillAllCheck(false);
        QCOMPARE(model.totalText(), QString("0.00"));
        QCOMPARE(model.checkedCount(), 0);

        // A reload starts from nothing ticked.
        model.toggle(0);
        model.refresh();
        QVERIFY(QTest::qWaitFor([&] { return !model.loading(); }, scaledMs(10000)));
        QCOMPARE(model.checkedCount(), 0);
        QCOMPARE(model.totalText(), QString("0.00"));
    }

    // Many small amounts add exactly, and taking them away again leaves an unsigned zero.
    void manySmallAmounts() {
        // 0.1 has no exact binary form, so adding it 300 times as a floating-point number would
        // drift. In cents it is 300 times 10, which is 3000 and reads 30.00.
        QByteArray rows;
        for (int i = 0; i < 300; ++i) {
            if (i) rows += ',';
            rows +=
                pending(QStringLiteral("S%1").arg(i), "0.1", QStringLiteral(R"(["s%1"])").arg(i));
        }
        m_pending = "[" + rows + "]";
        CashOutModel model(m_expenditure.get(), nullptr);
        model.initData();
        QVERIFY(loaded(model));
        model.changedBillAllCheck(true);
        QCOMPARE(model.totalText(), QString("30.00"));
        // Everything is ticked, so one toggle per row takes each amount off again, and the sum has
        // to come back to exactly 0 and not to a tiny or negative rest that would print a minus
        // sign.
        for (int i = 0; i < 300; ++i) model.toggle(i);
        QCOMPARE(model.total(), qint64(0));
        QCOMPARE(model.totalText(), QString("0.00"));
    }

    void applicationBody() {
        Company company;
        company.id = "10001";
        company.companyName = "岚川市江北区人民调解委员会";
        QCOMPARE(
            JsonText::dumpText(WithdrawalApplyService::applyBody("893001", {"1", "2"}, company)),
            QString(R"({"bankCardId":"893001","billIds":["1","2"],"invoice":null,)"
                    R"("invoiceName":"","invoiceType":"4","companyId":"10001",)"
                    R"("companyName":"岚川市江北区人民调解委员会"})"));
        // Without a company both company fields are still present, as null, and an empty choice is
        // sent as an empty array and not as null.
        QCOMPARE(JsonText::dumpText(WithdrawalApplyService::applyBody("1", {}, std::nullopt)),
                 QString(R"({"bankCardId":"1","billIds":[],"invoice":null,"invoiceName":"",)"
                         R"("invoiceType":"4","companyId":null,"companyName":null})"));
    }

    // The card page: no personal card, then a card; a refusal says "提现失败" whatever it was.
    void cardPage() {
        m_cardList =
            R"([{"id":"2","type":"2","employeeId":"u1","bankAccountName":"机构","bankName":"中国银行","bankCardNo":"6203023306000120"}])";
        CashOutCardModel model(m_cards.get(), m_applications.get(), nullptr);
        // The bill ids come in as a property, the way a page hands over its arguments, and are set
        // before initData.
        model.setProperty("billIds", QStringList{"b1"});
        model.initData();
        // Waits for idle and not for a card, because this first answer holds an organisation card
        // only and hasCard would never turn true.
        QVERIFY(QTest::qWaitFor([&] { return model.isIdle(); }, scaledMs(10000)));
        QVERIFY(!model.hasCard());
        // Stopped before any request is made, so the count of sent bodies below starts with the
        // next attempt.
        QVERIFY(!model.applyCash());
        QCOMPARE(m_lastToast, QString("请选择银行卡"));

        m_cardList =
            R"([{"id":"1","type":"1","employeeId":"u1","bankAccountName":"周明远","bankName":"中国工商银行","bankCardNo":"6222023305100688"}])";
        model.initData();
        QVERIFY(QTest::qWaitFor([&] { return model.hasCard(); }, scaledMs(10000)));
        m_refuse = "账单不存在或已申请提现";
        QSignalSpy failed(&model, &CashOutCardModel::actionFailed);
        QVERIFY(model.applyCash());
        QVERIFY(!model.applyCash());  // one submission at a time
        QVERIFY(failed.wait(scaledMs(10000)));
        QCOMPARE(m_lastToast, QString("提现失败"));
        QVERIFY(model.hasCard());
        // The single body comes from the refused attempt; the second call made while it was under
        // way sent nothing.
        QCOMPARE(m_sent.size(), 1);

        QSignalSpy applied(&model, &CashOutCardModel::applied);
        QVERIFY(model.applyCash());
        QVERIFY(applied.wait(scaledMs(10000)));
        QCOMPARE(m_lastToast, QString("提现申请成功"));
        QCOMPARE(m_sent.size(), 2);
        const auto body = JsonText::parse(m_sent.last());
        // Card and bills are the same as before the refusal, so the user can try again without
        // choosing anew.
        QVERIFY((*body)["bankCardId"] == "1");
        QVERIFY((*body)["billIds"] == Json::array({"b1"}));
    }

    // Twenty under review allow one more page; an empty one ends the list. Cancelling the last
    // one shows the empty view and tells the personal centre.
    void underReview() {
        // Twenty rows fill the first page, so the model cannot tell yet that the list has ended
        // and asks for page 2, which comes back empty.
        m_reviewPages = {{1, applications(20, 100)}, {2, applications(0, 0)}};
        CashReviewModel model(m_applications.get(), nullptr);
        model.initData();
        QVERIFY(loaded(model));
        QCOMPARE(model.rows()->rowCount(), 20);
        QCOMPARE(model.rows()->at(0).applyAmountText(), QString("200.0"));
        model.loadMore();
        QVERIFY(QTest::qWaitFor([&] { return !model.loading(); }, scaledMs(10000)));
        // The empty page adds nothing and does not replace the rows already shown.
        QCOMPARE(model.rows()->rowCount(), 20);

        // From here page 1 holds a single application with the id "7", the one cancelled below.
        m_reviewPages = {{1, applications(1, 7)}};
        model.refresh();
        QVERIFY(QTest::qWaitFor([&] { return model.rows()->rowCount() == 1; }, scaledMs(10000)));
        int told = 0;
        QObject listener;
        // Counts how often the amount change is announced, so that a refused cancellation can be
        // told from an accepted one.
        EventBus::instance().addListener(EventBus::kAmountChanged, &listener,
                                         [&](const std::optional<QString>&) { ++told; });
        m_refuse = "该申请已处理，无法取消";
        QSignalSpy failed(&model, &CashReviewModel::actionFailed);
        QVERIFY(model.cancel("7"));
        QVERIFY(failed.wait(scaledMs(10000)));
        // A refused cancellation keeps the row and announces nothing, since no amount has changed.
        QCOMPARE(model.rows()->rowCount(), 1);
        QCOMPARE(told, 0);
        QVERIFY(model.cancel("7"));
        QVERIFY(QTest::qWaitFor([&] { return model.isEmpty(); }, scaledMs(10000)));
        QCOMPARE(m_lastToast, QString("取消成功"));
        // Exactly one event for the two attempts, and it belongs to the accepted one.
        QCOMPARE(told, 1);
    }

    // A whole card number reaches no log: not the list, the detail route, an addition or a
    // refusal.
    void cardNumberNeverLogged() {
        const QString number = QStringLiteral("6217003305123456786");
        m_cardList =
            QStringLiteral(
                R"([{"id":"3","type":"1","employeeId":"u1","bankAccountName":"周明远","bankName":"中国建设银行","bankCardNo":"%1"}])")
                .arg(number)
                .toUtf8();
        // Debug output of the application's categories is switched on, because a number written at
        // debug level would otherwise go unnoticed.
        QLoggingCategory::setFilterRules(QStringLiteral("kestrelmed.*.debug=true"));
        g_log.clear();
        // The previous handler is kept so that it can be put back before the results are checked
        // and reported.
        const auto previous = qInstallMessageHandler(keepLog);
        {
            // The models live in an inner block, so they are destroyed while the handler is still
            // installed and anything they log at that point is searched too.
            BankCardModel list(m_cards.get(), nullptr);
            list.initData();
            QVERIFY(loaded(list));
            // The route receives the whole card record as its argument, which makes it a place
            // where a logged argument would expose the number.
            AppRouter::instance().generateRoute(AppRouter::kBankCardDetail,
                                                QVariant::fromValue(list.rows()->at(0)));
            BankCardAddModel form(m_cards.get(), nullptr);
            form.setBankAccountName("周明远");
            form.setBankCardNo(number);
            form.setBank({"105", "中国建设银行"});
            form.setOpenBank("望海支行");
            AddressInfo province("33", "东川省", {AddressInfo("3302", "望海市", {})});
            form.setArea(QVariantList{QVariant::fromValue(province)});
            m_refuse = QStringLiteral("该银行卡已绑定");
            QSignalSpy failed(&form, &BankCardAddModel::actionFailed);
            QVERIFY(form.submit());
            QVERIFY(failed.wait(scaledMs(10000)));
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!g_log.isEmpty());  // the debug output was on
        // Looks for the last eight digits, "23456786", so a number cut at the front is found as
        // well, while the four digits that the lists display are allowed.
        for (const QString& line : g_log)
            QVERIFY2(!line.contains(number.right(8)), qPrintable(line));
    }

    // The code is asked for at once; the count runs from 120; a short code does nothing; at 0
    // the button asks for a new code and empties the boxes.
    void verifyPhone() {
        BankCardAddVerifyPhoneModel model(m_users.get(), nullptr);
        model.setPhone("13800000001");
        QCOMPARE(model.buttonText(), QString("确认提交(120s)"));
        // Shortens the tick so that the count from 120 down to 0 does not take two minutes.
        model.setTickInterval(1);
        // Earlier requests may already have raised the counter, so the ids and counts below are
        // worked out from this value.
        const int before = m_codeRequests;
        model.requestCode();
        QSignalSpy done(&model, &BankCardAddVerifyPhoneModel::done);
        // The count dropping below 120 shows that the timer runs after the first request.
        QVERIFY(QTest::qWaitFor([&] { return model.seconds() < 120; }, scaledMs(10000)));
        // Five digits are one short of a code, so done must stay silent; the sixth digit makes the
        // next call go through.
        model.press("12345");
        QCOMPARE(done.size(), 0);
        model.press("123456");
        QCOMPARE(done.size(), 1);
        const QVariantMap answer = done.first().first().toMap();
        QCOMPARE(answer.value("smsCode").toString(), QString("123456"));
        // The id comes from the first request, so code and id that are handed on together belong
        // together.
        QCOMPARE(answer.value("smsCodeId").toString(), QStringLiteral("code%1").arg(before + 1));
        QVERIFY(QTest::qWaitFor([&] { return model.seconds() == 0; }, scaledMs(10000)));
        QCOMPARE(model.buttonText(), QString("重新获取验证码"));
        QSignalSpy cleared(&model, &BankCardAddVerifyPhoneModel::cleared);
        // The same six digits as before, but at 0 seconds the button has another job: the boxes
        // are cleared, done stays at 1 and a second request goes out, which makes before + 2.
        model.press("123456");
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(done.size(), 1);
        QVERIFY(QTest::qWaitFor([&] { return m_codeRequests == before + 2; }, scaledMs(10000)));
    }
};

// Creates the application object whose event loop serves the in-process server, the timers and the
// waits above.
QTEST_MAIN(TestEarningsModels)
#include "tst_earnings_models.moc"
