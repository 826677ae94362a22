/*
 * Drives the earnings models and services against a platform started for the test, and checks what
 * they show after each change. The setup slot starts the platform, signs in one account and builds
 * three services that the test slots share. Each slot makes its own models on those services, so
 * whatever carries over from one step to the next is held by the platform. Models answer
 * asynchronously, so each load or action is followed by a bounded wait before its result is read.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "local_platform.h"
#include "model/entity/address_info.h"
#include "net/api/base_http.h"
#include "net/service/bank_card_service.h"
#include "net/service/expenditure_service.h"
#include "net/service/withdrawal_apply_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/earnings/bank_card_models.h"
#include "ui/pages/earnings/cash_models.h"

namespace {
const QString kMediator = QStringLiteral("13800000001");  // 周明远: cards, bills, applications
}  // namespace

// A mediator's earnings end to end with the client's models against the local platform: a
// card added, the subsidies withdrawn, an application cancelled and made again, then paid by
// the platform's staff through its test control.
class TestEarningsPlatform : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalPlatform> m_platform;
    // Members are destroyed in reverse order, so the services below go before the session whose
    // client they were given, and the session goes before the platform.
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<BankCardService> m_cards;
    std::unique_ptr<ExpenditureService> m_expenditure;
    std::unique_ptr<WithdrawalApplyService> m_applications;
    QTemporaryDir m_dir;

    // True only if the model settles in time and ends without an error. The condition is tested
    // before the first wait, so the model must already count as loading or busy when this is
    // called, or the wait ends at once.
    template <typename M>
    bool loaded(M& model) {
        return QTest::qWaitFor([&] { return !model.loading() && !model.isBusy(); },
                               scaledMs(10000)) &&
               !model.isError();
    }
    // Turns the asynchronous figures into a plain return value; an empty result means no answer
    // came in time.
    std::optional<CashStat> figures() {
        std::optional<CashStat> out;
        // Ties the callback to this call: it is destroyed before the result variable, so an answer
        // after the timeout cannot write to a dead local.
        QObject context;
        m_expenditure->getCountPWithdrawalAmount().then(&context,
                                                        [&](const CashStat& s) { out = s; });
        (void)QTest::qWaitFor([&] { return out.has_value(); }, scaledMs(10000));
        return out;
    }
    // Everything withdrawable in one application to the first card; its id.
    QString applyAll(const QString& cardId) {
        CashOutModel cases(m_expenditure.get(), nullptr);
        cases.initData();
        // Every failure in this helper returns an empty id, which callers test with isEmpty().
        if (!loaded(cases) || cases.caseCount() == 0) return {};
        // The ticks must be set before billIds() is read below, since the selection decides what
        // is applied for.
        cases.changedBillAllCheck(true);
        CashOutCardModel submit(m_cards.get(), m_applications.get(), nullptr);
        submit.setProperty("billIds", cases.billIds());
        submit.initData();
        if (!QTest::qWaitFor([&] { return submit.hasCard(); }, scaledMs(10000))) return {};
        BankCardInfo card = submit.currentCard();
        // Only the id is replaced; the other fields stay those of the card the model had chosen.
        card.id = cardId;
        submit.setCurrBankCard(card);
        QSignalSpy applied(&submit, &CashOutCardModel::applied);
        // wait() counts only signals emitted while it waits, so applied has to arrive from the
        // event loop after applyCash() has returned true.
        if (!submit.applyCash() || !applied.wait(scaledMs(10000))) return {};
        // The submission does not hand back an id here, so it is read from a freshly loaded review
        // list.
        CashReviewModel review(m_applications.get(), nullptr);
        review.initData();
        if (!loaded(review) || review.rows()->rowCount() == 0) return {};
        return review.rows()->at(0).id;  // newest first
    }

private slots:
    // Qt Test runs this before the other slots and skips them if a check here fails, so they can
    // use the pointers without testing them.
    void initTestCase() {
        m_platform = std::make_unique<LocalPlatform>();
        QVERIFY(m_platform->start());
        m_session = std::make_unique<SignedInSession>(*m_platform, m_dir.filePath("prefs.ini"));
        m_cards = std::make_unique<BankCardService>(&m_session->client());
        m_expenditure = std::make_unique<ExpenditureService>(&m_session->client());
        m_applications = std::make_unique<WithdrawalApplyService>(&m_session->client());
        QVERIFY2(m_session->signIn(kMediator), qPrintable(m_session->error()));
    }

    // The demo cards (the organisation card dropped), a card added from the directory, and a
    // number that fails the check refused with the platform's reason.
    void cards() {
        BankCardModel list(m_cards.get(), nullptr);
        list.initData();
        QVERIFY(loaded(list));
        QCOMPARE(list.rows()->rowCount(), 2);
        for (const auto& card : list.rows()->rows()) QVERIFY(card.isPerson());

        BankOrganChooseModel banks(m_cards.get(), nullptr);
        banks.initData();
        QVERIFY(QTest::qWaitFor([&] { return banks.isIdle(); }, scaledMs(10000)));
        // The search must leave exactly one bank, because the form below takes row 0.
        banks.search("农业");
        QCOMPARE(banks.rows()->rowCount(), 1);

        BankCardAddModel form(m_cards.get(), nullptr);
        form.setBankAccountName("周明远");
        form.setBankCardNo("6222023305100127");  // fails the check digit
        form.setBank(banks.rows()->at(0));
        form.setOpenBank("岚川江北支行");
        AddressInfo province("330000", "东川省", {AddressInfo("330100", "岚川市", {})});
        QVERIFY(form.setArea(QVariantList{QVariant::fromValue(province)}));
        QSignalSpy failed(&form, &BankCardAddModel::actionFailed);
        // submit() returns true even for the bad number; the refusal comes later through
        // actionFailed, whose first argument carries the reason.
        QVERIFY(form.submit());
        QVERIFY(failed.wait(scaledMs(10000)));
        QVERIFY(!failed.first().first().toString().isEmpty());

        // The same form is corrected and sent again, keeping its other fields. By the Luhn rule
        // this number sums to 40, a multiple of ten, while the one ending in 7 gives 41. The
        // spaces must be gone by the time the card is listed, as the comparison below has none.
        form.setBankCardNo("6222 0233 0510 0126");
        QSignalSpy added(&form, &BankCardAddModel::added);
        QVERIFY(form.submit());
        QVERIFY(added.wait(scaledMs(10000)));
        list.refresh();
        // Polls the count itself: the 2 cards seen earlier plus the new one.
        QVERIFY(QTest::qWaitFor([&] { return list.rows()->rowCount() == 3; }, scaledMs(10000)));
        bool found = false;
        for (const auto& card : list.rows()->rows())
            found = found || card.bankCardNo == QLatin1String("6222023305100126");
        QVERIFY(found);
    }

    // Withdraw → under review → cancelled (withdrawable again) → withdrawn again → paid.
    void withdrawals() {
        const auto before = figures();
        // With nothing to withdraw, the sums compared below would not move and would prove
        // nothing.
        QVERIFY(before && before->canWithdrawal > 0);

        BankCardModel list(m_cards.get(), nullptr);
        list.initData();
        QVERIFY(loaded(list));
        const QString cardId = list.rows()->at(0).id;

        const QString first = applyAll(cardId);
        QVERIFY(!first.isEmpty());
        auto now = figures();
        QCOMPARE(now->canWithdrawal, qint64(0));
        // The whole amount moves from withdrawable to under review: with 500 and 200 before, the
        // figures are now 0 and 700.
        QCOMPARE(now->inReviewWithdrawal, before->inReviewWithdrawal + before->canWithdrawal);
        {
            CashOutModel cases(m_expenditure.get(), nullptr);
            cases.initData();
            QVERIFY(QTest::qWaitFor([&] { return cases.isEmpty(); }, scaledMs(10000)));
        }

        CashReviewModel review(m_applications.get(), nullptr);
        review.initData();
        QVERIFY(loaded(review));
        // This count includes the application just made, so cancelling must leave one row fewer.
        const int shown = review.rows()->rowCount();
        QCOMPARE(review.rows()->at(0).applyAmount, before->canWithdrawal);
        QVERIFY(review.cancel(first));
        QVERIFY(QTest::qWaitFor([&] { return review.rows()->rowCount() == shown - 1; },
                                scaledMs(10000)));
        // Compares all the figures at once. A timeout gives an empty optional, which differs from
        // the filled one and fails too.
        QVERIFY(figures() == before);

        const QString second = applyAll(cardId);
        QVERIFY(!second.isEmpty());
        // Applying again makes a new application and does not revive the cancelled one.
        QVERIFY(second != first);
        QVERIFY(m_platform
                    ->control("POST", QStringLiteral("withdrawal/decide"),
                              {{"id", second}, {"pass", true}, {"reason", ""}})
                    .has_value());
        now = figures();
        QCOMPARE(now->canWithdrawal, qint64(0));
        // Paying takes the amount out of review again and adds it to the total: from 0, 700 and a
        // total of 1000, the figures become 0, 200 and 1500.
        QCOMPARE(now->inReviewWithdrawal, before->inReviewWithdrawal);
        QCOMPARE(now->totalWithdrawal, before->totalWithdrawal + before->canWithdrawal);

        CashOutLogModel log(m_expenditure.get(), nullptr);
        log.initData();
        QVERIFY(loaded(log));
        QVERIFY(log.rows()->rowCount() > 0);
        qint64 paid = 0;
        for (const auto& c : log.rows()->rows()) paid += c.totalWithdrawal;
        // The log has to account for everything ever withdrawn, earlier payouts included, and not
        // just this payment.
        QCOMPARE(paid, now->totalWithdrawal);

        CashOutLogDetailModel detail(m_expenditure.get(), nullptr);
        // The case number is set before loading, so that the load can use it.
        detail.setCaseNo(log.rows()->at(0).caseNo);
        detail.initData();
        QVERIFY(loaded(detail));
        qint64 payouts = 0;
        for (const auto& p : detail.rows()->rows()) payouts += p.withdrawalAmount;
        // The single payouts of a case must add up to the total its log row shows.
        QCOMPARE(payouts, log.rows()->at(0).totalWithdrawal);
    }

    // Each of the user's organisations with its members, the first one open.
    void ranking() {
        OrganBillModel bills(m_applications.get(), nullptr);
        bills.initData();
        QVERIFY(loaded(bills));
        // Two rows are needed, as the second is read below to show that it starts closed.
        QVERIFY(bills.rows()->rowCount() >= 2);
        QVERIFY(bills.rows()->at(0).expanded);
        QVERIFY(!bills.rows()->at(1).expanded);
        const auto& members = bills.rows()->at(0).list;
        QVERIFY(!members.isEmpty());
        // Neighbours are compared pairwise, highest amount first; equal amounts are allowed.
        for (int i = 1; i < members.size(); ++i)
            QVERIFY(members[i - 1].totalAmount >= members[i].totalAmount);
        // Closing the first row by hand shows that a refresh opens it again and does not keep the
        // user's choice.
        bills.setExpanded(0, false);
        bills.refresh();
        QVERIFY(QTest::qWaitFor([&] { return !bills.loading(); }, scaledMs(10000)));
        QVERIFY(bills.rows()->at(0).expanded);
    }
};

QTEST_MAIN(TestEarningsPlatform)
#include "tst_earnings_platform.moc"
