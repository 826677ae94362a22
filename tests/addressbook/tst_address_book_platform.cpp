#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <memory>

#include "await.h"
#include "local_platform.h"
#include "net/api/base_http.h"
#include "net/service/address_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/addressbook/address_book_models.h"
#include "ui/pages/addressbook/join_models.h"

namespace {
// 10001: 李静 super administrator, 周明远 administrator, 王海涛 member.
const QString kApplicant = QStringLiteral("13800000012");  // 褚云, in no organisation
const QString kAdmin = QStringLiteral("13800000001");
const QString kMember = QStringLiteral("13800000003");
const QString kOutsider = QStringLiteral("13800000011");
const QString kCompany = QStringLiteral("10001");
}  // namespace

// A join request from search to membership, with the client's models, against the local
// platform: applicant, administrator, a plain member and an outsider take turns signing in.
class TestAddressBookPlatform : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalPlatform> m_platform;
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<AddressService> m_address;

    void as(const QString& phone) {
        QVERIFY2(m_session->signIn(phone), qPrintable(m_session->error()));
    }
    QList<AddressListItem> addressBook() {
        AddressBookListModel model(m_address.get());
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), scaledMs(10000));
        return model.rows()->rows();
    }
    QStringList companyIds() {
        QStringList ids;
        for (const auto& item : addressBook()) ids << item.companyId;
        return ids;
    }
    QList<CompanyReviewInfo> history() {
        CompanyApplyModel model(m_address.get());
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(!model.isBusy(), scaledMs(10000));
        return model.rows()->rows();
    }
    // A decision made as the signed-in user; the platform's message when refused.
    QString decide(const QString& joinId, const QString& status) {
        const auto sent = await(m_address->handleApply(joinId, status, QStringLiteral("理由")));
        return sent.error ? sent.error->message : QString();
    }

private slots:
    void initTestCase() {
        m_platform = std::make_unique<LocalPlatform>();
        QVERIFY(m_platform->start());
        m_session = std::make_unique<SignedInSession>(*m_platform);
        m_address = std::make_unique<AddressService>(&m_session->client());
    }
    void cleanupTestCase() {
        m_address.reset();
        m_session.reset();
        m_platform.reset();
    }

    void joinReviewMembership() {
        as(kApplicant);
        QVERIFY(companyIds().isEmpty());

        // Found by name, then asked to join.
        SearchOrganizationModel search(m_address.get(), nullptr);
        search.search(QStringLiteral("江北"));
        QTRY_VERIFY_WITH_TIMEOUT(search.isIdle(), scaledMs(10000));
        QCOMPARE(search.rows()->at(0).id, kCompany);
        AddressBookListModel joiner(m_address.get());
        QSignalSpy joined(&joiner, &AddressBookListModel::joined);
        QVERIFY(joiner.joinCompany(kCompany));
        QVERIFY(joined.wait(scaledMs(10000)));

        const auto mine = history();
        QVERIFY(!mine.isEmpty());
        QCOMPARE(mine.first().statusLabel(), QStringLiteral("审核中"));
        const QString joinId = mine.first().joinId.value_or(QString());
        QVERIFY(!joinId.isEmpty());

        // Nobody but an administrator of 10001 decides, the applicant through neither route.
        QVERIFY(!decide(joinId, "1").isEmpty());
        QUrlQuery self;
        self.addQueryItem("id", joinId);
        self.addQueryItem("status", "1");
        QVERIFY(await(m_session->client().postQuery("/user-service/todoemployeeI/updateStatus",
                                                    self))
                    .error);
        as(kOutsider);
        QVERIFY(!decide(joinId, "1").isEmpty());
        as(kMember);
        QVERIFY(!decide(joinId, "1").isEmpty());

        // The administrator sees it among the pending requests and approves it.
        as(kAdmin);
        ApplyListModel pending(m_address.get());
        pending.setCompanyId(kCompany);
        pending.initData();
        QTRY_VERIFY_WITH_TIMEOUT(pending.isIdle(), scaledMs(10000));
        bool listed = false;
        for (const auto& item : pending.rows()->rows()) listed = listed || item.id == joinId;
        QVERIFY(listed);
        QSignalSpy approved(&pending, &ApplyListModel::approved);
        QVERIFY(pending.handleApply(joinId, true, QString()));
        QVERIFY(approved.wait(scaledMs(10000)));
        QVERIFY(!decide(joinId, "2").isEmpty());  // decided once

        // The applicant is a member now, and the history says so.
        as(kApplicant);
        QCOMPARE(companyIds(), QStringList{kCompany});
        AddressBookListModel book(m_address.get());
        book.initData();
        QTRY_COMPARE_WITH_TIMEOUT(book.chosenEntry(), 3, scaledMs(10000));
        QCOMPARE(history().first().statusLabel(), QStringLiteral("审核通过"));

        ApplyJoinCompanyReviewModel result(m_address.get());
        result.getReviewInfo(joinId);
        QTRY_VERIFY_WITH_TIMEOUT(result.isIdle(), scaledMs(10000));
        QCOMPARE(result.title(), QStringLiteral("审核通过"));
        QVERIFY(result.buttonText().isEmpty());
    }
};

QTEST_MAIN(TestAddressBookPlatform)
#include "tst_address_book_platform.moc"
