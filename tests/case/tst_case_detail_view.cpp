/*
 * Checks how case records are read from JSON and turned into display text, then drives the detail
 * page's model against a local platform. The table-driven tests parse literals; the later ones
 * find a demo case by its number through the list model, open it in a detail model and wait for
 * its signals. Those share one platform, one signed-in session and one service, which initTestCase
 * builds before the first test function runs, wherever it is declared. Reviews withdrawn or
 * decided in one test stay so on the platform for the tests declared after it.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "await.h"
#include "local_platform.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "model/entity/case_review_info.h"
#include "net/api/base_http.h"
#include "net/service/mediate_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/case/detail/external_mediation_info_model.h"
#include "ui/pages/case/external_mediation_list_model.h"

namespace {
// Used both as the session's selected company and by the list in row(), so both ask on behalf of
// the same organisation.
Company org() {
    return Company::fromJson(Json{{"id", "10001"},
                                  {"companyName", "岚川市江北区人民调解委员会"},
                                  {"role", "0"},
                                  {"businessType", "4.2"}});
}

QString cellText(const QVariantList& cells, const QString& title) {
    for (const QVariant& c : cells)
        if (c.toMap().value("title").toString() == title)
            return c.toMap().value("content").toString();
    return QStringLiteral("<none>");
}
}  // namespace

// The records of a case in detail, and the detail page's model against the local platform.
class TestCaseDetail : public QObject {
    Q_OBJECT
    LocalPlatform m_platform;
    // Members are destroyed in reverse order: the service goes first, then the session whose
    // client it was given, then the platform both talk to. Keep the declarations in this order.
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<MediateService> m_cases;

    // The demo case of that number, as its in-mediation row.
    std::optional<ExternalMediationInfo> row(const QString& caseNo) {
        // The list lives only for this call, so the match is returned as a copy. An empty result
        // means that the case was not found or that a page took too long; callers check it before
        // use.
        ExternalMediationListModel list(m_cases.get(),
                                        [] { return std::optional<Company>(org()); });
        list.setStatus(CaseStatus::Doing);
        list.initData();
        // Loading goes on in the event loop, which qWaitFor keeps turning; without the wait the
        // rows would still be empty here.
        if (!QTest::qWaitFor([&] { return !list.loading(); }, scaledMs(15000))) return std::nullopt;
        while (true) {
            // Pages are appended, so each round searches the earlier rows again along with the new
            // ones.
            for (const auto& c : list.rows()->rows())
                if (c.caseNo == caseNo) return c;
            // Any footer state other than CanLoad ends the search, which is what stops the loop
            // when the case number does not exist.
            if (list.refreshController()->footerState() != RefreshController::FooterState::CanLoad)
                return std::nullopt;
            list.loadMore();
            if (!QTest::qWaitFor([&] { return !list.loading(); }, scaledMs(15000)))
                return std::nullopt;
        }
    }
    // Starts a detail model for the case and hands it over after its first detailChanged, or
    // returns null if none came in time. wait() counts only emissions made while it is waiting, so
    // this relies on start() delivering its result through the event loop and not before it
    // returns.
    std::unique_ptr<ExternalMediationInfoModel> opened(const ExternalMediationInfo& info) {
        auto model = std::make_unique<ExternalMediationInfoModel>(m_cases.get());
        model->setInfo(info);
        QSignalSpy changed(model.get(), &ExternalMediationInfoModel::detailChanged);
        model->start();
        if (!changed.wait(scaledMs(15000))) return nullptr;
        return model;
    }

private slots:
    // The amounts are compared as text, so 1000 and 1000.0 are different results. Where reads is
    // false the amount column is not looked at.
    void repaymentAmounts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("reads");
        QTest::newRow("integer") << QByteArray(R"({"repaymentAmount":1000})") << "1000" << true;
        QTest::newRow("decimal") << QByteArray(R"({"repaymentAmount":1000.5})") << "1000.5" << true;
        QTest::newRow("whole decimal")
            << QByteArray(R"({"repaymentAmount":1000.0})") << "1000.0" << true;
        // A missing key and an explicit null both give "0" instead of an error.
        QTest::newRow("absent") << QByteArray("{}") << "0" << true;
        QTest::newRow("null") << QByteArray(R"({"repaymentAmount":null})") << "0" << true;
        QTest::newRow("numeric text")
            << QByteArray(R"({"repaymentAmount":"1000"})") << "1000" << true;
        // The surrounding spaces are dropped but the trailing zero stays: " 1000.50 " becomes
        // "1000.50".
        QTest::newRow("decimal text")
            << QByteArray(R"({"repaymentAmount":" 1000.50 "})") << "1000.50" << true;
        // There is no repayment amount here, hence "0"; the row is there for the disposal amount,
        // which repaymentAmounts() compares separately.
        QTest::newRow("disposal as text")
            << QByteArray(R"({"disposalAmount":"88264.5"})") << "0" << true;
        QTest::newRow("word") << QByteArray(R"({"repaymentAmount":"abc"})") << "" << false;
        // Many number parsers would take 1e5 as 100000; as text it is refused here.
        QTest::newRow("exponent text") << QByteArray(R"({"repaymentAmount":"1e5"})") << "" << false;
    }
    // Kept in the form the server wrote it, a number or the text of one; anything else does
    // not read.
    void repaymentAmounts() {
        QFETCH(QByteArray, json);
        QFETCH(QString, amount);
        QFETCH(bool, reads);
        const Json j = Json::parse(json.toStdString());
        if (!reads) {
            // The parse itself has to throw, so there is no record to compare and the test ends
            // here.
            QVERIFY_THROWS_EXCEPTION(JsonReadError, RepaymentInfo::fromJson(j));
            return;
        }
        const RepaymentInfo info = RepaymentInfo::fromJson(j);
        QCOMPARE(info.repaymentAmount, amount);
        if (j.contains("disposalAmount")) QCOMPARE(info.disposalAmount, QStringLiteral("88264.5"));
    }

    void codes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::newRow("bank") << "1"
                              << "银行转账";
        QTest::newRow("wechat") << "2"
                                << "微信";
        QTest::newRow("alipay") << "3"
                                << "支付宝";
        QTest::newRow("cash") << "4"
                              << "现金";
        QTest::newRow("other") << "5"
                               << "其他";
        // A code outside 1 to 5 falls back to the label of code 5.
        QTest::newRow("unknown") << "9"
                                 << "其他";
    }
    void codes() {
        QFETCH(QString, mode);
        QFETCH(QString, label);
        QCOMPARE(CaseCodes::paymentModeLabel(CaseCodes::paymentModeFromCode(mode)), label);
        // No mode at all gives an empty label, not the fallback that an unknown code gets.
        QCOMPARE(CaseCodes::paymentModeLabel(std::nullopt), QString());
    }

    // Each row parses one review and looks at a single cell by title, plus the caption above its
    // files. The samples differ by stage: 383 carries a repaymentRecord, 381 a repaymentInfo, and
    // 385 has its dates directly on the review.
    void reviewCells_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("caption");
        const QByteArray bank = R"({"id":"1","caseStage":"383","reviewStatus":"0",
            "repaymentRecord":{"caseNo":"LC1","repaymentAmount":1000,"paymentMode":"1",
            "paymentBankCardNo":"6222","repaymentDate":"2024-06-10 10:00:00"}})";
        const QByteArray cash = R"({"id":"1","caseStage":"383",
            "repaymentRecord":{"caseNo":"LC1","repaymentAmount":20.5,"paymentMode":"4"}})";
        const QByteArray agreement = R"({"id":"2","caseStage":"381","reviewStatus":"1",
            "repaymentInfo":{"caseNo":"LC2","repaymentMode":"2","instalmentCount":12,
            "agreedRepaymentAmount":61600,"agreedRepaymentDate":"2025-05-13 00:00:00"}})";
        // An agreement stage without its repaymentInfo, to show that the cells are still built
        // from defaults.
        const QByteArray bare = R"({"id":"3","caseStage":"381"})";
        const QByteArray delay = R"({"id":"4","caseStage":"385","caseNo":"LC4",
            "oldDelegationEndTime":"2024-07-01 00:00:00","delegationEndTime":"2024-09-01"})";
        QTest::newRow("bank account") << bank << "还款账户："
                                      << "6222"
                                      << "附件上传（还款凭证）";
        QTest::newRow("bank amount") << bank << "还款金额："
                                     << "1000元"
                                     << "附件上传（还款凭证）";
        // The time of day is cut off: "2024-06-10 10:00:00" is shown as "2024-06-10".
        QTest::newRow("bank date") << bank << "还款日期："
                                   << "2024-06-10"
                                   << "附件上传（还款凭证）";
        QTest::newRow("cash no account") << cash << "还款账户："
                                         << "<none>"
                                         << "附件上传（还款凭证）";
        QTest::newRow("cash amount") << cash << "还款金额："
                                     << "20.5元"
                                     << "附件上传（还款凭证）";
        // Mode 2 takes the instalment count into its text, so 12 in the JSON appears inside the
        // label.
        QTest::newRow("instalments") << agreement << "结清方式："
                                     << "分12期还款"
                                     << "附件上传（司法公证）";
        // Unlike the repayment amount above, which shows 1000 as written, the agreed amount is
        // shown as a decimal: 61600 becomes 61600.0.
        QTest::newRow("agreed amount") << agreement << "协议结清额："
                                       << "61600.0元"
                                       << "附件上传（司法公证）";
        QTest::newRow("agreed date") << agreement << "协议结清期限："
                                     << "2025-05-13"
                                     << "附件上传（司法公证）";
        QTest::newRow("no agreement") << bare << "协议结清额："
                                      << "0.0元"
                                      << "附件上传（司法公证）";
        QTest::newRow("no agreement mode") << bare << "结清方式："
                                           << ""
                                           << "附件上传（司法公证）";
        // A review at stage 385 has no caption for files.
        QTest::newRow("delay") << delay << "新回收到期日："
                               << "2024-09-01"
                               << "";
    }
    void reviewCells() {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, caption);
        const auto review = CaseReviewInfo::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(cellText(review.materialCells(), title), content);
        QCOMPARE(review.fileCaption(), caption);
    }

    void reviewStatusTexts() {
        const auto under = CaseReviewInfo::fromJson(
            Json{{"id", "1"}, {"reviewStatus", "0"}, {"createTime", "2024-06-10 17:30:00"}});
        QCOMPARE(under.statusLabel(), QStringLiteral("审核中"));
        QCOMPARE(under.timeLabel(), QStringLiteral("等待时间："));
        const auto passed = CaseReviewInfo::fromJson(
            Json{{"id", "1"}, {"reviewStatus", "1"}, {"reviewTime", "2024-06-11 09:00:00"}});
        // The same status has two wordings, one for the label and another for the header, so they
        // are checked apart.
        QCOMPARE(passed.statusLabel(), QStringLiteral("审核成功"));
        QCOMPARE(passed.headerText(), QStringLiteral("审核通过"));
        QCOMPARE(CaseCodes::reviewToolbarLabel(CaseReviewStatus::Rejected),
                 QStringLiteral("审核不通过"));
        QCOMPARE(passed.timeText(), QStringLiteral("2024-06-11 09:00:00"));
        // An unknown status code does not make the record fail to read; it leaves the review
        // without a status.
        QVERIFY(!CaseReviewInfo::fromJson(Json{{"reviewStatus", "7"}}).hasStatus());
        // Entries come out in the order written, here 2, 0, 9, and not sorted by key. The unknown
        // code 9 keeps its entry but has no status, so whoever reads the list must check for one.
        const auto counts =
            CaseReviewCountInfo::listFromJson(Json::parse(R"({"2":"3","0":120,"9":4})"));
        QCOMPARE(counts.size(), 3);
        QCOMPARE(counts[0].status, CaseReviewStatus::Rejected);
        QCOMPARE(counts[1].count, 120);
        QVERIFY(!counts[2].status.has_value());
    }

    // A card needs both its permission and at least one rule line. Here the repayment part has a
    // line but is not allowed, and the settlement part is allowed but has no lines, so only the
    // agreement card is left.
    void ruleCards() {
        const auto rule = ExternalMediationRule::fromJson(Json::parse(R"({
            "allowAgreeRepayment": true, "allowRepayment": false, "allowSettle": true,
            "agreementRuleDetailList": [{"minNum": 0, "maxNum": 10000, "amount": 30}],
            "repaymentRuleDetailList": [{"minNum": 0, "maxNum": 10000, "amount": 50}],
            "settleRuleDetailList": []})"));
        const QVariantList cards = rule.cards();
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].toMap().value("node").toString(), QStringLiteral("达成还款协议"));
        QCOMPARE(cards[0].toMap().value("lines").toStringList(),
                 QStringList{QStringLiteral("0.0元 < 案件调解额 < 10000.0元，补贴30.0元")});
        QVERIFY(ExternalMediationRule{}.cards().isEmpty());
    }

    // The order matters: the session signs in to a platform that is already running, and the
    // service is built on that session's client. A failure here makes Qt Test skip the test
    // functions.
    void initTestCase() {
        QVERIFY(m_platform.start());
        m_session = std::make_unique<SignedInSession>(m_platform);
        QVERIFY2(m_session->signIn(), qPrintable(m_session->error()));
        m_cases = std::make_unique<MediateService>(&m_session->client());
        Session::instance().setSelectedCompany(org());
    }

    // Detail and histories together; the newest history unfolded; the detail's own
    // remaining amount kept over the list row's.
    void loadsTheCase() {
        auto info = row(QStringLiteral("LC2024050017"));
        QVERIFY(info);
        ExternalMediationInfo stale = *info;
        // A value the platform does not hold for this case: had the model gone on showing the list
        // row's amount, the 1 would turn up in the checks below.
        stale.remainingMediationAmount = 1;
        auto model = opened(stale);
        QVERIFY(model);
        QVERIFY(model->isIdle());
        QCOMPARE(cellText(model->basicCells(), "剩余调解额："),
                 model->detail()->remainingMediationAmountText() + "元");
        QVERIFY(model->detail()->remainingMediationAmount != 1);
        QVERIFY(model->showAgreement());
        QVERIFY(!model->annexes().isEmpty());
        QVERIFY(model->recordText() != QStringLiteral("无"));
        QCOMPARE(model->ruleCards().size(), 3);
        QVERIFY(model->actionsOffered());
        const auto* h = model->historyRows();
        QVERIFY(h->rowCount() >= 2);
        QVERIFY(h->at(0).expanded);
        QVERIFY(!h->at(1).expanded);
        QVERIFY(h->at(0).createTime >= h->at(1).createTime);
        // Only the newest entry starts unfolded, so toggling the second one must open it.
        model->toggleHistory(1);
        QVERIFY(h->at(1).expanded);
    }

    void actionsOnlyInMediation() {
        auto info = row(QStringLiteral("LC2024050017"));
        QVERIFY(info);
        auto model = std::make_unique<ExternalMediationInfoModel>(m_cases.get());
        model->setInfo(*info);
        // The one difference from loadsTheCase, where the same case does offer actions. It has to
        // be set before start(), which is why opened() is not used here.
        model->setProperty("fromStatus", QVariant::fromValue(CaseStatus::Completed));
        QSignalSpy changed(model.get(), &ExternalMediationInfoModel::detailChanged);
        model->start();
        QVERIFY(changed.wait(scaledMs(15000)));
        QVERIFY(!model->actionsOffered());
    }

    void mediationRecord() {
        auto info = row(QStringLiteral("LC2024040009"));
        QVERIFY(info);
        auto model = opened(*info);
        QVERIFY(model);
        // Empty text is turned down at once by the return value, before the spies below exist.
        QVERIFY(!model->updateRemark(QString()));
        const QString text = QStringLiteral("再次电话联系，债务人同意下周到场面谈。");
        QSignalSpy saved(model.get(), &ExternalMediationInfoModel::remarkSaved);
        QSignalSpy changed(model.get(), &ExternalMediationInfoModel::detailChanged);
        QVERIFY(model->updateRemark(text));
        QVERIFY(saved.wait(scaledMs(15000)));
        // This counts only a detailChanged that comes after the wait for remarkSaved has ended, so
        // the save must be announced first and the reloaded detail must follow it.
        QVERIFY(changed.wait(scaledMs(15000)));
        QCOMPARE(model->recordText(), text);
        QVERIFY(model->isIdle());
    }

    // Withdrawing the newest update under review: the timeline reloads with it cancelled.
    void cancelFromHistory() {
        auto info = row(QStringLiteral("LC2024050017"));
        QVERIFY(info);
        auto model = opened(*info);
        QVERIFY(model);
        // The pointer is read again after the reload, so the model has to refill this same rows
        // object and not replace it.
        auto* h = model->historyRows();
        QVERIFY(h->at(0).underReview());
        const QString id = h->at(0).id;
        QSignalSpy cancelled(model.get(), &ExternalMediationInfoModel::reviewCancelled);
        QSignalSpy changed(model.get(), &ExternalMediationInfoModel::detailChanged);
        // The argument is the row's position in the timeline, not the review's id; the id taken
        // above shows afterwards that the same entry is still on top.
        QVERIFY(model->cancelReview(0));
        QVERIFY(cancelled.wait(scaledMs(15000)));
        QVERIFY(changed.wait(scaledMs(15000)));
        QCOMPARE(h->at(0).id, id);
        QCOMPARE(h->at(0).reviewStatus, CaseReviewStatus::Cancelled);
        QVERIFY(h->at(0).expanded);
        QVERIFY(!h->at(0).timeText().isEmpty());
        // A second cancellation is refused by the platform and changes nothing.
        QVERIFY(await(m_cases->externalMediateCancelReview(id, info->caseId, QStringLiteral("383")))
                    .error);
    }

    // The platform's decision shows on the next look at the case.
    void decisionReachesTheDetail() {
        auto info = row(QStringLiteral("LC2024060001"));
        QVERIFY(info);
        auto model = opened(*info);
        QVERIFY(model);
        // A copy, because the rows it comes from are loaded again below.
        const CaseReviewInfo newest = model->historyRows()->at(0);
        QVERIFY(newest.underReview());
        QCOMPARE(newest.caseStage, ExternalMediationStatus::Repayment);
        // The decision is made directly on the platform, so the model knows nothing of it until
        // loadData asks again. Code 1 is the one that reads as Passed.
        QVERIFY(m_platform.decideReview(newest.id, QStringLiteral("1")));
        QSignalSpy changed(model.get(), &ExternalMediationInfoModel::detailChanged);
        model->loadData(false);
        QVERIFY(changed.wait(scaledMs(15000)));
        QCOMPARE(model->historyRows()->at(0).reviewStatus, CaseReviewStatus::Passed);
        QCOMPARE(model->detail()->mediationStatus, ExternalMediationStatus::Repayment);
    }

    // A case the user cannot open must end in the error state with nothing loaded. The state is
    // polled on a model held here, since opened() would destroy its model when no detailChanged
    // arrived.
    void foreignCaseFails() {
        ExternalMediationInfo foreign;
        foreign.caseId = QStringLiteral("999999999");
        ExternalMediationInfoModel model(m_cases.get());
        model.setInfo(foreign);
        model.start();
        QTRY_VERIFY_WITH_TIMEOUT(model.isError(), scaledMs(15000));
        QVERIFY(!model.loaded());
    }
};

// Runs on a QCoreApplication, so the models are tested without a display.
QTEST_GUILESS_MAIN(TestCaseDetail)
#include "tst_case_detail_view.moc"
