/*
 * Runs the review list and detail models against a started LocalPlatform with a signed-in session,
 * where the data isn't laid down by the test. Expected texts, row counts and shifts are therefore
 * computed from what the models report. initTestCase() starts the platform, signs in, and then
 * builds the service on the session's client. The single test is one long walk in which the later
 * steps rely on the filter, the cancellation and the counts of the earlier ones.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "await.h"
#include "local_platform.h"
#include "manager/session.h"
#include "net/api/base_http.h"
#include "net/service/mediate_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/case/review/case_review_list_model.h"
#include "ui/pages/case/review/case_review_model.h"

// The review list and detail against the local platform, as the demo mediator, administrator
// of organisation 10001.
class TestCaseReviewPlatform : public QObject {
    Q_OBJECT
    LocalPlatform m_platform;
    // Declared after the platform and before the service, so destruction runs backwards: service,
    // session with its client, platform.
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<MediateService> m_service;

    bool settled(CaseReviewListModel& model) {
        if (!QTest::qWaitFor([&] { return !model.loading(); }, scaledMs(15000))) return false;
        // The counts may still be under way when loading() ends; draining the client makes both
        // halves of a reload complete.
        return drain(m_session->client());
    }
    QList<qint64> countsOf(const CaseReviewListModel& model) {
        QList<qint64> out;
        for (const auto& c : model.counts()) out << c.count;
        return out;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_platform.start());
        m_session = std::make_unique<SignedInSession>(m_platform);
        QVERIFY2(m_session->signIn(), qPrintable(m_session->error()));
        m_service = std::make_unique<MediateService>(&m_session->client());
        // Company requests depend on the selected organisation, so it is set before any model is
        // created.
        Session::instance().setSelectedCompany(Company::fromJson(
            Json{{"id", "10001"}, {"companyName", "岚川市江北区人民调解委员会"}, {"role", "0"}}));
    }
    void cleanupTestCase() { Session::instance().setSelectedCompany(std::nullopt); }

    // The toolbar from the platform's counts, the under-review filter, one of the mediator's
    // own reviews cancelled (the counts move), then a search by a debtor's name.
    void reviewDesk() {
        CaseReviewListModel model(m_service.get(), {});
        QAbstractItemModelTester tester(model.list());
        model.setActive(true);
        QVERIFY(settled(model));
        QVERIFY(model.isIdle());
        const auto counts = model.counts();
        QCOMPARE(counts.size(), 4);
        qint64 sum = 0;
        // Slot 0 is a placeholder for the total, which is known after the loop has summed the
        // counts.
        QStringList expected{QString()};
        for (const auto& c : counts) {
            QVERIFY(c.status.has_value());
            sum += c.count;
            expected << CaseCodes::reviewToolbarLabel(c.status) + '(' +
                            CaseReviewListModel::countText(c.count) + ')';
        }
        expected[0] = "全部(" + CaseReviewListModel::countText(sum) + ')';
        QStringList shown;
        for (const QVariant& e : model.toolbarEntries())
            shown << e.toMap().value("text").toString();
        QCOMPARE(shown, expected);
        // The first page holds at most 20 rows: a sum of 35 shows 20, a sum of 7 shows 7.
        QCOMPARE(model.list()->rowCount(), int(qMin<qint64>(20, sum)));

        int underReview = -1;
        for (int i = 0; i < counts.size(); ++i)
            if (counts.at(i).status == CaseReviewStatus::UnderReview) underReview = i;
        QVERIFY(underReview >= 0);
        QVERIFY(counts.at(underReview).count > 0);
        // Toolbar entry 0 is the total, so the count at index i belongs to entry i + 1.
        model.selectEntry(underReview + 1);
        QVERIFY(settled(model));
        QCOMPARE(model.selectedEntry(), underReview + 1);
        QCOMPARE(model.list()->rowCount(), int(qMin<qint64>(20, counts.at(underReview).count)));
        for (const auto& item : model.rows()->rows())
            QCOMPARE(item.statusLabel(), QStringLiteral("审核中"));

        // The first of his own reviews under review.
        const QString me = m_session->user()->employeeName.value_or(QString());
        std::unique_ptr<CaseReviewModel> detail;
        for (const auto& item : model.rows()->rows()) {
            // The owner's name is read from the loaded detail, so the rows are opened one after
            // another until a review of the signed-in user turns up.
            auto candidate = std::make_unique<CaseReviewModel>(m_service.get());
            candidate->setReviewId(item.id);
            candidate->initData();
            QTRY_VERIFY_WITH_TIMEOUT(!candidate->isBusy(), scaledMs(5000));
            QVERIFY(candidate->isIdle());
            QCOMPARE(candidate->info().id, item.id);
            if (candidate->info().lawyerName == me) {
                detail = std::move(candidate);
                break;
            }
        }
        QVERIFY2(detail, "no review of the demo mediator under review");
        // Kept to check later that this very review has left the filtered list.
        const QString cancelledId = detail->reviewId();
        QSignalSpy cancelled(detail.get(), &CaseReviewModel::cancelled);
        QVERIFY(detail->cancelReview());
        QVERIFY(cancelled.wait(scaledMs(5000)));
        QTRY_COMPARE_WITH_TIMEOUT(detail->info().reviewStatus, CaseReviewStatus::Cancelled,
                                  scaledMs(5000));
        QVERIFY(!detail->info().timeText().isEmpty());
        QVERIFY(!detail->canCancel());

        // The list hasn't reloaded since the filter was chosen, so these are still the counts from
        // before the cancellation.
        const auto before = countsOf(model);
        model.keywordReload();
        QVERIFY(settled(model));
        auto after = countsOf(model);
        // Indexes are compared across the reload, which relies on the platform listing the
        // statuses in the same order both times. With 5 under review and 2 cancelled, the reload
        // must give 4 and 3 and leave the others alone.
        for (int i = 0; i < counts.size(); ++i) {
            const auto status = model.counts().at(i).status;
            const qint64 move = status == CaseReviewStatus::UnderReview ? -1
                                : status == CaseReviewStatus::Cancelled ? 1
                                                                        : 0;
            QCOMPARE(after.at(i), before.at(i) + move);
        }
        // The under-review filter is still applied, so the cancelled review must not be among the
        // rows.
        for (const auto& item : model.rows()->rows()) QVERIFY(item.id != cancelledId);

        // Taken from a row on display, so the search is bound to have at least one match.
        const QString name = model.itemAt(0).debtorName;
        QVERIFY(!name.isEmpty());
        model.setSearchText(name);
        QVERIFY(settled(model));
        QVERIFY(model.list()->rowCount() > 0);
        for (const auto& item : model.rows()->rows()) {
            QVERIFY(item.debtorName.contains(name));
            // The search narrows the filtered list; it must not drop the status filter.
            QCOMPARE(item.statusLabel(), QStringLiteral("审核中"));
        }
    }
};

QTEST_MAIN(TestCaseReviewPlatform)
#include "tst_case_review_platform.moc"
