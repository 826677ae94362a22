/*
 * Drives the update form, the contact form and the repayment list through real requests to a
 * platform started for this run. initTestCase must succeed first, as it starts the platform, signs
 * in and selects the organisation. The tests share that platform's data and run in the order
 * declared, so reports made by one are seen by the next; those needing a case therefore look for
 * free ones afresh. Results arrive asynchronously, so a signal or a model state is awaited before
 * they are read.
 */
#include <QDate>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "await.h"
#include "local_platform.h"
#include "manager/session.h"
#include "net/service/mediate_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/case/contact/mediation_contact_form_model.h"
#include "ui/pages/case/contact/mediation_contact_model.h"
#include "ui/pages/case/external_mediation_list_model.h"
#include "ui/pages/case/repayment/repayment_list_model.h"
#include "ui/pages/case/update/external_mediate_update_model.h"
#include "util/draft_store.h"
#include "util/draft_writer.h"

namespace {
// Used both for the session's selection and by the list models, so that they all work in the same
// organisation.
Company org() {
    return Company::fromJson(Json{{"id", "10001"},
                                  {"companyName", "岚川市江北区人民调解委员会"},
                                  {"role", "0"},
                                  {"businessType", "4.2"}});
}
}  // namespace

// Reporting against the local platform: both kinds of update, the contacts of a debtor and
// the repayment view.
class TestCaseReportingView : public QObject {
    Q_OBJECT
    LocalPlatform m_platform;
    // Created only once the platform has started. It is declared after m_platform and so destroyed
    // before it.
    std::unique_ptr<SignedInSession> m_session;
    // Holds the drafts and the generated pictures, and removes them with the test object.
    QTemporaryDir m_dir;

    // In-mediation cases of the demo mediator with no update waiting and no agreement.
    QList<ExternalMediationInfo> freeCases() {
        // The organisation comes from the callback, so this list does not depend on the session's
        // selection.
        ExternalMediationListModel list(nullptr, [] { return std::optional<Company>(org()); });
        list.setStatus(CaseStatus::Doing);
        list.applyFilter({}, {}, QStringLiteral("周明远"), {});
        // A timeout gives an empty list, which the callers' size checks turn into a failure.
        if (!QTest::qWaitFor([&] { return !list.loading(); }, scaledMs(15000))) return {};
        QList<ExternalMediationInfo> out;
        // A case whose report still awaits a decision, or which already has an agreement, would
        // not accept the reports made below.
        for (const auto& c : list.rows()->rows())
            if (!c.isReviewing && c.mediationStatus == ExternalMediationStatus::DefaultStatus)
                out << c;
        return out;
    }
    // The case must be set before initData loads what belongs to it. Null means only that loading
    // timed out: a form that ended in an error is still returned, so callers that need a usable
    // one check isIdle as well.
    std::unique_ptr<ExternalMediateUpdateModel> openForm(const ExternalMediationInfo& info) {
        auto form = std::make_unique<ExternalMediateUpdateModel>();
        form->setInfo(info);
        form->initData();
        if (!QTest::qWaitFor([&] { return form->isIdle() || form->isError(); }, scaledMs(15000)))
            return nullptr;
        return form;
    }

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("kestrelmed"));
        // Set before any form is opened, so that drafts are written to the temporary folder.
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toLocal8Bit());
        QVERIFY(m_platform.start());
        m_session = std::make_unique<SignedInSession>(m_platform);
        QVERIFY2(m_session->signIn(), qPrintable(m_session->error()));
        Session::instance().setSelectedCompany(org());
    }

    // A repayment with its proof: a review under review comes back, the draft is gone, and a
    // second report of the case waits for that review.
    void reportRepayment() {
        const auto cases = freeCases();
        // Only the first case is used here, but it stays under review afterwards, and
        // reportAgreement then needs another free one.
        QVERIFY(cases.size() >= 2);
        auto form = openForm(cases[0]);
        QVERIFY(form && form->isIdle());
        // choosePayee below picks by position, so there has to be at least one name.
        QVERIFY(!form->payeeNames().isEmpty());
        form->chooseInstalments(1);
        form->setAgreedAmountText(QStringLiteral("5000"));
        form->choosePaymentMode(int(PaymentMode::Cash));
        form->choosePayee(0);
        form->setAmountText(QStringLiteral("100"));
        form->chooseDate(QDate::currentDate().addDays(-1));
        // Everything else is filled in by now, so the message can only concern the missing proof.
        // An empty map from check means the form is complete.
        QCOMPARE(form->check().value("message").toString(), QStringLiteral("请上传还款凭证"));
        // The draft is stored per user and case while the form is being filled in, before any
        // submit.
        QVERIFY(DraftWriter::load(Session::instance().user()->id, "update:" + cases[0].caseId));

        const QString png = m_dir.filePath("receipt.png");
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(png));
        form->proofFiles()->addFile(png);
        // Also asks for a listed file, so that an upload list with nothing in it cannot end the
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(form->proofFiles()->isUploadComplete() &&
                                     !form->proofFiles()->uploadInfoList().isEmpty(),
                                 scaledMs(15000));
        QVERIFY(form->check().isEmpty());
        // Both spies are attached before submit so that no signal is missed. The second one only
        // supplies the reason if the wait fails.
        QSignalSpy submitted(form.get(), &ExternalMediateUpdateModel::submitted);
        QSignalSpy refused(form.get(), &BaseModel::actionFailed);
        // True means only that the report was sent off; the outcome follows as submitted or
        // actionFailed.
        QVERIFY(form->submit());
        QVERIFY2(submitted.wait(scaledMs(15000)),
                 refused.isEmpty() ? "" : qPrintable(refused[0][0].toString()));
        QVERIFY(!form->reviewId().isEmpty());
        QVERIFY(!form->submit());  // once per opening
        // A successful report removes the draft found earlier under the same key.
        QVERIFY(!DraftWriter::load(Session::instance().user()->id, "update:" + cases[0].caseId));

        const auto review = await(MediateService::instance().getCaseReviewDetail(form->reviewId()));
        QVERIFY(review.value);
        QVERIFY(review.value->underReview());
        QCOMPARE(review.value->caseStage, ExternalMediationStatus::Repayment);
        // The one annex is the picture uploaded above.
        QCOMPARE(review.value->annexEntityList.size(), 1);

        auto again = openForm(cases[0]);
        QVERIFY(again);
        // Type 1 reports an agreement, which takes its terms and a future date instead of a paid
        // amount and proof.
        again->setSubmitType(1);
        again->chooseInstalments(3);
        again->choosePayee(0);
        again->setAgreedAmountText(QStringLiteral("3000"));
        again->chooseDate(QDate::currentDate().addMonths(2));
        QSignalSpy failed(again.get(), &BaseModel::actionFailed);
        // The form itself accepts the entries, since submit returns true. The refusal arrives
        // later through actionFailed, and no review id is set.
        QVERIFY(again->submit());
        QVERIFY(failed.wait(scaledMs(15000)));
        QVERIFY(again->reviewId().isEmpty());
    }

    // An agreement needs no file; once passed the form refuses a second one.
    void reportAgreement() {
        const auto cases = freeCases();
        QVERIFY(!cases.isEmpty());
        auto form = openForm(cases[0]);
        QVERIFY(form);
        form->setSubmitType(1);
        form->chooseInstalments(12);
        form->choosePayee(0);
        form->setAgreedAmountText(QStringLiteral("3600"));
        form->chooseDate(QDate::currentDate().addMonths(2));
        QSignalSpy submitted(form.get(), &ExternalMediateUpdateModel::submitted);
        QVERIFY(form->submit());
        QVERIFY(submitted.wait(scaledMs(15000)));
        // Passes the review. This has to happen before the case is opened again, because the form
        // learns of the agreement while loading.
        QVERIFY(m_platform.decideReview(form->reviewId(), QStringLiteral("1")));

        // The record passed in dates from before the agreement, so agreementReached can only be
        // true through what initData loaded.
        auto after = openForm(cases[0]);
        QVERIFY(after);
        QVERIFY(after->agreementReached());
        QCOMPARE(after->settleText(), QStringLiteral("分期还款/12期"));
        // A repayment over it sends no terms of its own, and the platform takes it with the
        // account grouped as the field shows it.
        const Json dto = after->body()["repaymentInfoDto"];
        // The terms are already settled, so the body carries neutral values for them instead of
        // repeating the 12 instalments and 3600.
        QVERIFY(dto["instalmentCount"] == 0);
        QVERIFY(dto["repaymentMode"] == "1");
        QVERIFY(dto["agreedRepaymentAmount"] == 0.0);
        // With an agreement in place the switch to type 1 is ignored and the form stays on 2, the
        // repayment.
        after->setSubmitType(1);
        QCOMPARE(after->submitType(), 2);
        after->choosePaymentMode(int(PaymentMode::Bank));
        after->setAccountText(QStringLiteral("6222021234567890"));
        after->choosePayee(0);
        after->setAmountText(QStringLiteral("100"));
        after->chooseDate(QDate::currentDate().addDays(-1));
        const QString png = m_dir.filePath("transfer.png");
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(png));
        after->proofFiles()->addFile(png);
        QTRY_VERIFY_WITH_TIMEOUT(after->proofFiles()->isUploadComplete() &&
                                     !after->proofFiles()->uploadInfoList().isEmpty(),
                                 scaledMs(15000));
        // The 16 digits were set without spaces, yet the body holds them in groups of four.
        QVERIFY(after->body()["repaymentInfoDto"]["paymentBankCardNo"] == "6222 0212 3456 7890");
        QSignalSpy paid(after.get(), &ExternalMediateUpdateModel::submitted);
        QSignalSpy refused(after.get(), &BaseModel::actionFailed);
        QVERIFY(after->submit());
        QVERIFY2(paid.wait(scaledMs(15000)),
                 refused.isEmpty() ? "" : qPrintable(refused[0][0].toString()));
    }

    // Add, edit and delete a contact; the debtor's own entry saves with what it may change.
    void contacts() {
        // Any free case will do, as only its debtor's identity number is used to find the
        // contacts.
        const auto cases = freeCases();
        QVERIFY(!cases.isEmpty());
        MediationContactModel list;
        list.setRelatedIdCard(cases[0].debtorIdCard);
        list.initData();
        // A debtor without contacts ends in the empty state instead of idle, and both mean that
        // loading is over.
        QTRY_VERIFY_WITH_TIMEOUT(list.isIdle() || list.isEmpty(), scaledMs(15000));
        // Kept for the two later comparisons: one more after the addition, the same again after
        // the removal.
        const int before = list.rows()->rowCount();

        MediationContactFormModel add;
        add.setContact(list.newContact());
        QVERIFY(add.isNew());
        // check names one missing entry at a time: the name first, then the sex once name, phone
        // and relationship are given.
        QCOMPARE(add.check(), QStringLiteral("请输入联系人姓名"));
        add.setName(QStringLiteral("许若曦"));
        add.setPhone(QStringLiteral("13912345678"));
        add.setRelationship(QStringLiteral("配偶"));
        QCOMPARE(add.check(), QStringLiteral("请选择性别"));
        add.setSex(QStringLiteral("女"));
        add.setConnectLabel(QStringLiteral("是"));
        {
            // Typed and not yet saved: a second opening finds it, and gets it back.
            MediationContactFormModel reopened;
            reopened.setContact(list.newContact());
            // Opening only reports that a draft exists; the fields are filled when restoreDraft is
            // called.
            QVERIFY(reopened.hasDraft());
            reopened.restoreDraft();
            QCOMPARE(reopened.name(), QStringLiteral("许若曦"));
            QCOMPARE(reopened.connectLabel(), QStringLiteral("是"));
        }
        QSignalSpy saved(&add, &MediationContactFormModel::saved);
        QVERIFY(add.save());
        QVERIFY(saved.wait(scaledMs(15000)));
        MediationContactFormModel afterSave;
        afterSave.setContact(list.newContact());
        // Saving cleared the draft, so the next new contact starts blank.
        QVERIFY(!afterSave.hasDraft());

        list.refresh(false);
        QTRY_VERIFY_WITH_TIMEOUT(!list.loading(), scaledMs(15000));
        QCOMPARE(list.rows()->rowCount(), before + 1);
        // The debtor's own entry stays first after the addition, and the last part of this test
        // relies on that when it takes row 0.
        QVERIFY(list.rows()->at(0).isSelf);
        std::optional<MediationContactInfo> added;
        // The new contact is looked up by name because its position in the list is not fixed.
        for (const auto& c : list.rows()->rows())
            if (c.name == QStringLiteral("许若曦")) added = c;
        QVERIFY(added);
        QCOMPARE(added->badgeText(), QStringLiteral("可联"));

        MediationContactFormModel edit;
        edit.setContact(*added);
        edit.setPhone(QStringLiteral("13900000000"));
        QSignalSpy editSaved(&edit, &MediationContactFormModel::saved);
        QVERIFY(edit.save());
        QVERIFY(editSaved.wait(scaledMs(15000)));
        // Removal is announced through saved too, so a fresh spy on the same signal waits for it.
        QSignalSpy removed(&edit, &MediationContactFormModel::saved);
        QVERIFY(edit.remove());
        QVERIFY(removed.wait(scaledMs(15000)));

        // A copy, so clearing its fields leaves the list's row as it is.
        MediationContactInfo self = list.rows()->at(0);
        // A new contact without name or sex is refused, but the debtor's own entry must pass check
        // and save without them.
        self.name.reset();
        self.relationship.reset();
        self.sex.reset();
        MediationContactFormModel own;
        own.setContact(self);
        own.setConnectLabel(QStringLiteral("否"));
        QCOMPARE(own.check(), QString());
        QSignalSpy ownSaved(&own, &MediationContactFormModel::saved);
        QVERIFY(own.save());
        QVERIFY(ownSaved.wait(scaledMs(15000)));

        list.refresh(false);
        QTRY_VERIFY_WITH_TIMEOUT(!list.loading(), scaledMs(15000));
        // The contact added above has been removed again, so the count is back where it began.
        QCOMPARE(list.rows()->rowCount(), before);
        QCOMPARE(list.rows()->at(0).badgeText(), QStringLiteral("不可联"));
    }

    void repayments() {
        RepaymentListModel list(nullptr, [] { return std::optional<Company>(org()); });
        list.initData();
        // The five toolbar entries are awaited along with the rows, since they are read by index
        // below.
        QTRY_VERIFY_WITH_TIMEOUT(!list.loading() && list.toolbar().size() == 5, scaledMs(15000));
        const QVariantList toolbar = list.toolbar();
        QVERIFY(toolbar[0].toMap().value("selected").toBool());
        // Only the start of the label is compared, because the count behind it depends on the
        // platform's data.
        QVERIFY(toolbar[0].toMap().value("text").toString().startsWith(QStringLiteral("全部(")));
        list.filter(int(RepaymentStatus::Repaid));
        QTRY_VERIFY_WITH_TIMEOUT(!list.loading(), scaledMs(15000));
        // Without this an empty result would let the loop below pass without checking anything.
        QVERIFY(list.rows()->rowCount() > 0);
        for (const auto& r : list.rows()->rows())
            QCOMPARE(r.repaymentStatus, RepaymentStatus::Repaid);
        QVERIFY(list.toolbar()[3].toMap().value("selected").toBool());

        // A search, then a pull: the keyword goes and one reload brings every plan back.
        const int filtered = list.rows()->rowCount();
        // Copied before the search, which replaces the rows.
        const QString name = list.rows()->at(0).debtorName;
        list.setKeyword(name);
        QTRY_VERIFY_WITH_TIMEOUT(!list.loading(), scaledMs(15000));
        for (const auto& r : list.rows()->rows()) QVERIFY(r.debtorName.contains(name));
        // Attached after the search has finished, so it counts only the changes caused by the
        // pull.
        QSignalSpy loads(&list, &BaseRefreshListModelBase::loadingChanged);
        list.pullRefresh();
        QCOMPARE(list.keyword(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!list.loading(), scaledMs(15000));
        QCOMPARE(loads.count(), 2);  // started once, finished once
        // The count was taken with the repaid filter on, so the pull drops the keyword but keeps
        // that filter.
        QCOMPARE(list.rows()->rowCount(), filtered);

        RepaymentNoteModel note;
        note.getRepaymentBill(list.rows()->at(0).caseId);
        QTRY_VERIFY_WITH_TIMEOUT(note.isIdle(), scaledMs(15000));
        QCOMPARE(note.info().caseId, list.rows()->at(0).caseId);
        QCOMPARE(note.info().noteRows().size(), 6);
        // Counts above 99 are capped: 150 shows as 99+, while 99 itself is still written out.
        QCOMPARE(RepaymentListModel::countText(150), QStringLiteral("99+"));
        QCOMPARE(RepaymentListModel::countText(99), QStringLiteral("99"));
    }
};

QTEST_MAIN(TestCaseReportingView)
#include "tst_case_reporting_view.moc"
