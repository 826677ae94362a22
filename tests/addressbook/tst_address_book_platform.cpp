/*
 * Plays whole address book stories through the client's own models and services against a local
 * platform that really stores what it is sent. One platform, one signed-in session and one address
 * service are built before the first case and shared by them all; a case changes user with as()
 * and then reads or writes through that same session. Nothing here resets the platform between
 * cases, so what one case stores is still there for the next. Answers arrive through the event
 * loop, so each step starts an action and then waits on a signal or a condition, with limits
 * passed through scaledMs(). Calls made as somebody else at the same time go through call(), which
 * bypasses the session.
 */
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

#include "await.h"
#include "local_platform.h"
#include "net/api/base_http.h"
#include "net/service/address_service.h"
#include "net/service/user_service.h"
#include "net/socket/k_socket.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/addressbook/address_book_models.h"
#include "ui/pages/addressbook/company_create_models.h"
#include "ui/pages/addressbook/join_models.h"
#include "ui/pages/root/session_controller.h"
#include "view_model/company_select_model.h"

namespace {
// 10001: 李静 super administrator, 周明远 administrator, 王海涛 member.
const QString kApplicant = QStringLiteral("13800000012");  // 褚云, in no organisation
const QString kAdmin = QStringLiteral("13800000001");
const QString kMember = QStringLiteral("13800000003");
const QString kOutsider = QStringLiteral("13800000011");
const QString kSuperAdmin = QStringLiteral("13800000002");  // 李静
const QString kCompany = QStringLiteral("10001");
const QString kPendingApplicant = QStringLiteral("13800000005");  // 何婷, request 30001
// 10003 hides its members' numbers: 陈雨 super administrator, 吴波 member.
const QString kHiddenMember = QStringLiteral("13800000007");

// Another device's call, outside the client's session: its own token, its own connection.
Json call(QNetworkAccessManager& nam, const QString& url, const QString& token = {}) {
    // Parameters travel in the URL and the body stays empty. The token is put into the
    // Authorization header as it is, with no scheme word in front.
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!token.isEmpty()) request.setRawHeader("Authorization", token.toUtf8());
    QNetworkReply* reply = nam.post(request, QByteArray());
    // Turns the asynchronous reply into a plain return value. The nested loop also lets other
    // pending events run, such as the client's socket and timers.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A platform that stays silent ends the loop after the scaled ten seconds instead of hanging
    // the run. The loop is the timer's context object, so a timer still pending when call()
    // returns is dropped with it.
    QTimer::singleShot(scaledMs(10000), &loop, &QEventLoop::quit);
    loop.exec();
    // An empty or unparsable body becomes an empty object, so callers see missing keys and not a
    // parse failure.
    const auto body = JsonText::parse(reply->readAll()).value_or(Json::object());
    // The reply from post() belongs to the caller. It is released by the event loop and not on the
    // spot, because its own signal has only just been handled.
    reply->deleteLater();
    return body;
}

// Signs in in three steps that depend on each other: the picture code, the text message code, then
// the login that quotes the ids of both. Returns the access token, or an empty string when the
// login data has none.
QString signInElsewhere(QNetworkAccessManager& nam, const QString& base, const QString& phone) {
    const QString app = base + QStringLiteral("/user-service/employeeAppI/");
    const Json captcha = call(nam, app + QStringLiteral("getImgCode"))["data"];
    const Json sms =
        call(nam, app + QStringLiteral("getVCode?flag=login&appName=kestrelmed&mobile=") +
                      phone)["data"];
    QUrlQuery q;
    q.addQueryItem("mobile", phone);
    q.addQueryItem("codeId", JsonText::fromStd(sms.value("id", std::string())));
    // The local platform accepts a fixed text message code, so no message has to be read. The
    // picture code needs no reading either: its answer carries the text, which is sent straight
    // back.
    q.addQueryItem("code", QString::fromLatin1(LocalPlatform::kFixedSmsCode));
    q.addQueryItem("imgCodeId", JsonText::fromStd(captcha.value("id", std::string())));
    q.addQueryItem("imgCode", JsonText::fromStd(captcha.value("imgCode", std::string())));
    q.addQueryItem("deviceId", "another-desk");
    // The query is percent-encoded in full because it is pasted into a URL string.
    const Json user = call(nam, app + QStringLiteral("peopleMediateLoginWithCode?") +
                                    q.toString(QUrl::FullyEncoded))["data"];
    return JsonText::fromStd(user.value("accessToken", std::string()));
}
}  // namespace

// A join request from search to membership, with the client's models, against the local
// platform: applicant, administrator, a plain member and an outsider take turns signing in.
class TestAddressBookPlatform : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalPlatform> m_platform;
    // Declared in order of dependence: the session is built on the platform and the address
    // service on the session's client. Members are destroyed in reverse, so no user outlives what
    // it points to.
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<AddressService> m_address;

    // Switches the shared session to another user. QVERIFY2 returns from this helper only: a
    // failed sign-in marks the case as failed, but the caller's next lines still run.
    void as(const QString& phone) {
        QVERIFY2(m_session->signIn(phone), qPrintable(m_session->error()));
    }
    // Reads the address book with a fresh model each time, so the result is what the platform
    // holds now and not what an earlier model remembered. A read that does not finish in time
    // gives an empty list.
    QList<AddressListItem> addressBook() {
        AddressBookListModel model(m_address.get());
        model.initData();
        if (!QTest::qWaitFor([&model] { return !model.isBusy(); }, scaledMs(10000))) return {};
        return model.rows()->rows();
    }
    QStringList companyIds() {
        QStringList ids;
        for (const auto& item : addressBook()) ids << item.companyId;
        return ids;
    }
    // The signed-in user's own requests, read afresh like the address book. The cases take first()
    // as the latest request, so they rely on the newest standing at the front.
    QList<CompanyReviewInfo> history() {
        CompanyApplyModel model(m_address.get());
        model.initData();
        if (!QTest::qWaitFor([&model] { return !model.isBusy(); }, scaledMs(10000))) return {};
        return model.rows()->rows();
    }
    // A decision made as the signed-in user; the platform's message when refused.
    QString decide(const QString& joinId, const QString& status) {
        // An empty result means the decision was accepted, so the cases test for a refusal with
        // !isEmpty().
        const auto sent = await(m_address->handleApply(joinId, status, QStringLiteral("理由")));
        return sent.error ? sent.error->message : QString();
    }

private slots:
    void initTestCase() {
        // The platform has to be running before a session can be built on it. If start() fails
        // here, Qt Test runs none of the cases.
        m_platform = std::make_unique<LocalPlatform>();
        QVERIFY(m_platform->start());
        m_session = std::make_unique<SignedInSession>(*m_platform);
        m_address = std::make_unique<AddressService>(&m_session->client());
    }
    void cleanupTestCase() {
        // Released in reverse order of building, since the service uses the session's client and
        // the session uses the platform.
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
        // The spy is set up before the action it watches, here and in the cases below; otherwise a
        // signal sent early would be missed.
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
        // The second route skips the service's handleApply() and posts the same id and status
        // straight to the general status call. A refusal shows as an error in the awaited result.
        QUrlQuery self;
        self.addQueryItem("id", joinId);
        self.addQueryItem("status", "1");
        QVERIFY(await(m_session->client().postQuery(
                          QStringLiteral("/user-service/todoemployeeI/updateStatus"), self))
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
        // Looks for the very request made above by its id, as other people's requests may be
        // pending for the same organisation.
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
        // The entry is chosen once the list has loaded, so the value is polled until it becomes 3.
        QTRY_COMPARE_WITH_TIMEOUT(book.chosenEntry(), 3, scaledMs(10000));
        QCOMPARE(history().first().statusLabel(), QStringLiteral("审核通过"));

        // The result page is a separate model that knows only the request id. An approved request
        // leaves its button without text, since there is no further step to offer.
        ApplyJoinCompanyReviewModel result(m_address.get());
        result.getReviewInfo(joinId);
        QTRY_VERIFY_WITH_TIMEOUT(result.isIdle(), scaledMs(10000));
        QCOMPARE(result.title(), QStringLiteral("审核通过"));
        QVERIFY(result.buttonText().isEmpty());
    }

    // Approved on another desk: the socket's notice reaches the applicant's client, whose
    // organisations reload and tell the address book, without anything done by hand.
    void approvalReachesTheApplicantBySocket() {
        as(kPendingApplicant);
        SessionController frame;
        frame.start(true);
        QTRY_VERIFY_WITH_TIMEOUT(KSocket::instance().isConnected(), scaledMs(10000));
        // Being connected is not enough: the platform must also have registered the subscription
        // before the approval is given, or it would have nobody to send the notice to.
        QTRY_VERIFY_WITH_TIMEOUT(!m_platform->subscribedIdentities().isEmpty(), scaledMs(10000));
        auto& organisations = CompanySelectModel::instance();
        QSignalSpy loaded(&organisations, &CompanySelectModel::loadFinished);
        // Loads once to fix the starting point. With no organisation at first, the later
        // organisationsChanged can only stand for the new membership.
        organisations.loadData();
        QVERIFY(loaded.wait(scaledMs(10000)));
        QVERIFY(organisations.companies().isEmpty());

        AddressBookListModel book(m_address.get());
        // Joins the two models by hand, as no page is on screen to do it. The book is the
        // connection's context object, so the link ends when the book goes out of scope.
        connect(&organisations, &CompanySelectModel::organisationsChanged, &book,
                [&book] { book.refresh(); });
        QSignalSpy changed(&organisations, &CompanySelectModel::organisationsChanged);
        // A network manager of its own keeps the administrator's sign-in apart from the
        // applicant's session, which has to stay signed in to receive the notice.
        QNetworkAccessManager nam;
        const QString admin = signInElsewhere(nam, m_platform->baseUrl(), kAdmin);
        QVERIFY(!admin.isEmpty());
        const Json decided = call(nam,
                                  m_platform->baseUrl() +
                                      "/user-service/todoEmployeeAppI/"
                                      "todoApproveEmployee?id=30001&approveStatus=1&approveRemark=",
                                  admin);
        QCOMPARE(decided.value("code", 0), 200);

        QVERIFY(changed.wait(scaledMs(10000)));
        QCOMPARE(organisations.companies().size(), 1);
        QCOMPARE(organisations.companies().first().id, kCompany);
        // refresh() only starts a reload, so the row count is polled until the new organisation
        // appears.
        QTRY_COMPARE_WITH_TIMEOUT(book.rows()->rowCount(), 1, scaledMs(10000));
        QCOMPARE(book.chosenEntry(), 3);
        // The socket is one instance for the whole process and would otherwise stay active into
        // the following cases.
        KSocket::instance().deactivate();
    }

    // The super administrator grants and revokes the role and removes the member through the
    // member page's model; the platform agrees each time.
    void memberActionsReachThePlatform() {
        as(kSuperAdmin);
        // Reads the address book again at every call, so each role compared below is the
        // platform's and not the page model's. Gives nullopt when the user is not in the
        // organisation, which is how the removal is checked at the end.
        const auto memberIn = [this](const QString& userId) -> std::optional<Emp> {
            for (const auto& item : addressBook())
                if (item.companyId == kCompany)
                    for (const Emp& e : item.empList)
                        if (e.id == userId) return e;
            return std::nullopt;
        };
        const auto member = memberIn(QStringLiteral("20003"));  // 王海涛
        QVERIFY(member);
        // Roles as used here: "-1" is the super administrator, "0" an administrator and "1" a
        // plain member. viewerRole is the role of whoever is looking, not of the member shown.
        QCOMPARE(member->viewerRole, QStringLiteral("-1"));
        MemberInfoModel page(m_address.get());
        page.setMember(*member);
        QCOMPARE(page.roleButtonText(), QStringLiteral("设置为管理员"));

        QSignalSpy roleChanged(&page, &MemberInfoModel::roleChanged);
        // setAdmin() is a toggle: the same call grants the role first and takes it back the second
        // time. The stored role goes from "1" to "0" and back to "1", and the button text turns
        // round with it.
        QVERIFY(page.setAdmin());
        QVERIFY(roleChanged.wait(scaledMs(10000)));
        QCOMPARE(page.roleButtonText(), QStringLiteral("取消管理员"));
        QCOMPARE(memberIn(QStringLiteral("20003"))->role, QStringLiteral("0"));
        QVERIFY(page.setAdmin());
        QVERIFY(roleChanged.wait(scaledMs(10000)));
        QCOMPARE(memberIn(QStringLiteral("20003"))->role, QStringLiteral("1"));

        QSignalSpy resigned(&page, &MemberInfoModel::resigned);
        QVERIFY(page.applyResign());
        QVERIFY(resigned.wait(scaledMs(10000)));
        QVERIFY(!memberIn(QStringLiteral("20003")));
    }

    // A creation request from the form to a running organisation: sent, withdrawn, sent again,
    // refused, reopened from its result page and sent once more, passed by the platform's staff;
    // its creator is its super administrator, edits it and hides its numbers.
    void creationToRunningOrganisation() {
        as(kApplicant);  // 褚云, in no organisation and not real-name authenticated
        UserService users(&m_session->client());
        CompanyCreateModel page(m_address.get(), &users);
        // Asks the platform again where the user stands and waits for the answer. showsSummary()
        // reflects a change made on the platform only after this.
        const auto ready = [&page] {
            QSignalSpy changed(&page, &CompanyCreateModel::createInfoChanged);
            page.initDate();
            return changed.wait(scaledMs(10000));
        };
        QVERIFY(ready());
        QVERIFY(!page.showsSummary());
        // Fills in and sends one form. An invalid QVariant means a blank form typed by hand; a
        // valid one carries an earlier request, and its values are left as start() set them. False
        // comes back at once if the form is refused, without waiting for a signal.
        const auto send = [&](const QVariant& initial) {
            CompanyCreateFormModel form(&users, nullptr);
            form.setCreateModel(&page);
            form.start(initial);
            if (!initial.isValid()) {
                form.setCompanyName("岚川市江湾区人民调解委员会");
                form.setCompanyNickName("江湾调委会");
                form.setCorporateName("褚云");
                // Her own number: the person in charge is chosen, and that is her.
                form.setCorporatePhone(kApplicant);
                form.setCorporateIdCard("11010119900307002X");
                form.chooseCorporateValidity(QDateTime(QDate(2040, 1, 1), {}));
                QVariantList areas;
                areas << QVariant::fromValue(AddressInfo("330100", "岚川市", {}));
                form.setAreas(areas);
            }
            // Chooses the person in charge as super administrator. A creator without real-name
            // authentication would otherwise have to supply identity pictures, and this form has
            // no file service.
            form.setSelectedCurrentCreator(false);
            QSignalSpy created(&page, &CompanyCreateModel::created);
            return form.submit() && created.wait(scaledMs(10000));
        };
        QVERIFY(send(QVariant()));
        QVERIFY(page.showsSummary());
        // Asking again proves that the summary comes from a request held by the platform and not
        // just from the form that was sent.
        QVERIFY(ready());
        QVERIFY(page.showsSummary());

        // The newest request if it is a creation, otherwise an empty record, so a join request at
        // the front of the history is not mistaken for one.
        const auto latest = [this] {
            const auto all = history();
            return all.isEmpty() || !all.first().isCreation() ? CompanyReviewInfo() : all.first();
        };
        QCOMPARE(latest().status, std::optional<QString>("0"));
        CompanyReviewDetailModel result(m_address.get());
        const auto open = [&result](const QString& id) {
            QSignalSpy loaded(&result, &CompanyReviewDetailModel::detailChanged);
            result.getReviewInfo(id);
            return loaded.wait(scaledMs(10000));
        };
        QVERIFY(open(*latest().createId));
        QSignalSpy cancelled(&result, &CompanyReviewDetailModel::cancelFinished);
        QVERIFY(result.cancelCreateCompany(*latest().createId));
        QVERIFY(cancelled.wait(scaledMs(10000)));
        // The signal's first argument tells whether the withdrawal succeeded. The status then
        // moves from "0", under review, to "3", withdrawn, and the form becomes available again.
        QCOMPARE(cancelled.first().first().toBool(), true);
        QCOMPARE(latest().status, std::optional<QString>("3"));
        QVERIFY(ready());
        QVERIFY(!page.showsSummary());

        QVERIFY(send(QVariant()));
        const QString second = *latest().createId;
        // The decision of the platform's staff goes through the local platform's control channel,
        // because the client has no call for it.
        QVERIFY(m_platform->control("POST", "company-creation/decide",
                                    {{"id", second}, {"pass", false}, {"reason", "材料不全"}}));
        QVERIFY(open(second));
        QVERIFY(result.isRejected());
        QCOMPARE(result.reason(), QStringLiteral("材料不全"));
        QVERIFY(ready());
        // The refused request's own values are sent back, so nothing is typed this time. The
        // platform files it under a new id, checked just below.
        QVERIFY(send(result.resubmitInfo()));
        const QString third = *latest().createId;
        QVERIFY(third != second);
        QVERIFY(m_platform->control("POST", "company-creation/decide",
                                    {{"id", third}, {"pass", true}}));

        std::optional<AddressListItem> mine;
        for (const auto& item : addressBook())
            if (item.company && item.company->companyName == "岚川市江湾区人民调解委员会")
                mine = item;
        QVERIFY(mine);
        QCOMPARE(mine->role, QStringLiteral("-1"));
        CompanyInfoModel info(m_address.get());
        info.setCompany(*mine->company);
        // Management rights are worked out from the organisation's member list, in which the
        // creator has to appear with a fitting role.
        QVERIFY(info.isManager(mine->empList));
        QSignalSpy edited(&info, &CompanyInfoModel::edited);
        QVERIFY(info.editNickName("江湾"));
        QVERIFY(edited.wait(scaledMs(10000)));
        QCOMPARE(info.company().nickName, std::optional<QString>("江湾"));
        // An empty choice of areas is turned down before anything is sent. The last check confirms
        // that "330100", chosen on the form, survived the resubmission and both edits.
        QVERIFY(!info.editServiceAreas(QVariantList()));
        QVERIFY(info.hidePhoneChange(true));
        QVERIFY(edited.wait(scaledMs(10000)));
        QVERIFY(info.hidesMobile());
        QCOMPARE(info.serviceAreaIds(), QStringLiteral("330100"));
    }

    // Hidden numbers reach a plain member masked, their own whole; the super administrator
    // reads every number whole.
    void hiddenNumbersByRole_data() {
        // Both rows read the same organisation; only the reader's role differs.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("othersMasked");
        QTest::newRow("member") << kHiddenMember << true;
        QTest::newRow("super administrator") << QStringLiteral("13800000006") << false;
    }
    void hiddenNumbersByRole() {
        QFETCH(QString, phone);
        QFETCH(bool, othersMasked);
        as(phone);
        std::optional<AddressListItem> entry;
        for (const auto& item : addressBook())
            if (item.companyId == QStringLiteral("10003")) entry = item;
        QVERIFY(entry);
        // At least two members are needed, so that the reader's own number and somebody else's are
        // both compared.
        QVERIFY(entry->empList.size() > 1);
        for (const Emp& e : entry->empList) {
            const bool own = e.mobile == phone;
            // For the plain member the own row gives true && false, so no star is expected, and
            // another's row gives true && true. For the super administrator the first operand is
            // false throughout.
            QCOMPARE(e.mobile.contains(u'*'), othersMasked && !own);
            // Whole or masked as it came, the page shows each masked once.
            QCOMPARE(e.shownMobile().count(u'*'), 4);
        }
        // The identity number of the person in charge follows the same line: left out for the
        // plain member, present for the super administrator.
        QCOMPARE(entry->company->corporateIdCard.has_value(), !othersMasked);
    }
};

// Supplies main() and runs the slots in the order they are declared. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAddressBookPlatform)
#include "tst_address_book_platform.moc"
