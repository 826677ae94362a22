/*
 * Runs the address book's models through the real client and services against an HTTP server on
 * the loopback address. The server's handlers note each request and answer from fields that a test
 * sets beforehand, so a test sets an answer, calls the model, waits for a state or signal, then
 * checks both what the model shows and what it asked for. initTestCase has to come first, since it
 * signs in the user, registers the routes and builds the services on the port it obtained. init
 * then clears the request log and most of the answers before each test and each data row. The
 * purely computed cases, such as labels, hidden numbers and member rights, are table tests that
 * wait for no answer.
 */
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

#include "manager/session.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/address_service.h"
#include "net/service/open_service.h"
#include "test_timing.h"
#include "ui/pages/addressbook/address_book_models.h"
#include "ui/pages/addressbook/join_models.h"
#include "view_model/theme_model.h"

using Footer = RefreshController::FooterState;

namespace {
// Data goes in as raw JSON text, so a caller passes something already valid as a value: "[]",
// "null" or a bare number such as 120.
QByteArray envelope(const QByteArray& data) {
    return R"({"code":200,"msg":"ok","data":)" + data + "}";
}
// The failure is in the body's code; the HTTP status stays at its default of 200. The message is
// inserted without JSON escaping, so it must hold no quotes or backslashes.
QByteArray refusal(const QString& msg) {
    return QStringLiteral(R"({"code":500,"msg":"%1","data":null})").arg(msg).toUtf8();
}
// Rows are numbered from `from` to from + count - 1, and both %1 markers take the same number. A
// count of 0 skips the loop and gives {"content":[]}, which is a valid empty page.
QByteArray hits(int from, int count) {
    QByteArray rows;
    for (int i = from; i < from + count; ++i)
        rows += (rows.isEmpty() ? "" : ",") +
                QStringLiteral(R"({"id":"%1","companyName":"调解机构%1","businessType":"4.2"})")
                    .arg(i)
                    .toUtf8();
    return R"({"content":[)" + rows + "]}";
}
// Name and ecId are derived from the id, so members with different ids differ in these too. The
// default mobile is deliberately unlike the signed-in user's 13800000001; a test about one's own
// number has to pass it.
Emp member(const QString& id, const QString& role, const QString& viewerRole,
           const QString& mobile = QStringLiteral("13800000009")) {
    Emp e;
    e.id = id;
    e.role = role;
    e.viewerRole = viewerRole;
    e.mobile = mobile;
    e.ecId = QStringLiteral("ec") + id;
    e.employeeName = QStringLiteral("成员") + id;
    return e;
}
}  // namespace

// The address book's models against a platform whose answers the test decides.
class TestAddressBookModels : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Handlers run on the event loop of the test's own thread. The fields they share with the
    // tests therefore need no lock, but no request is answered until a test waits or otherwise
    // lets events run.
    QHttpServer m_server;
    // Declared before the services because they are built on its raw pointer: members are
    // destroyed in reverse order, so the client outlives both.
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<AddressService> m_address;
    std::unique_ptr<OpenService> m_open;
    QStringList m_paths;         // every path asked, in order
    QList<QByteArray> m_bodies;  // the body of each
    QList<QUrlQuery> m_queries;  // the query of each
    // init leaves this and m_detail alone, so a test that depends on either sets it before
    // loading.
    int m_pendingCount = 0;
    int m_searchTotal = 0;  // hits the search has; pages of 20
    // This and the other QByteArray answers below hold JSON text that is placed unchanged in the
    // envelope's data.
    QByteArray m_createRecords = "[]";
    QByteArray m_joinRecords = "[]";
    // Fails just the join half of the history; the creation request still succeeds, which lets a
    // test see what one failed half does to the whole.
    bool m_joinRecordsFail = false;
    QByteArray m_addressBook = "[]";
    QByteArray m_detail = "null";
    QByteArray m_pending = "[]";
    bool m_decisionFails = false;

    QHttpServerResponse reply(const QByteArray& data) {
        return QHttpServerResponse("application/json", envelope(data));
    }
    // Appends one entry to each of the three lists, so one index describes the same request in all
    // of them. Handlers call it before they build the answer, so a request is already listed when
    // the model learns its outcome. The "?" is added only when there is a query, which keeps plain
    // paths comparable as they are.
    void record(const QHttpServerRequest& r) {
        m_paths << r.url().path() + (r.query().isEmpty() ? QString() : "?" + r.query().toString());
        m_bodies << r.body();
        m_queries << r.query();
    }
    // Pages count from 1. With m_searchTotal at 20, page 1 starts at 0 and gets 20 rows; page 2
    // starts at 20, has 0 left and comes back empty. Beyond the end the remainder is negative, and
    // the clamp turns it into 0 rows.
    QHttpServerResponse searchPage(const QHttpServerRequest& r) {
        record(r);
        // A body that does not parse becomes an empty object, and the lookup below then falls back
        // to page 1.
        const auto body = JsonText::parse(r.body()).value_or(Json::object());
        const int page = body.value("pageNumber", 1);
        const int from = (page - 1) * 20;
        return reply(hits(from, std::clamp(m_searchTotal - from, 0, 20)));
    }
    // Compares by prefix, so a request counts whatever its query is. A path that is the beginning
    // of another route's path would count both.
    int asked(const QString& path) const {
        int n = 0;
        for (const QString& p : m_paths) n += p.startsWith(path) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() {
        // The preferences file lives in the temporary directory, which is removed together with
        // the test object.
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        // The tables rely on these values: "u1" marks a member row as oneself, and the mobile
        // number marks the user's own entry in a member list.
        UserInfo u;
        u.id = "u1";
        u.mobile = "13800000001";
        u.accessToken = "t";
        Session::instance().setUser(u);
        const QString api = "/api/user-service/";
        // Both search routes share one handler and give equal answers, so the recorded path is
        // what tells the signed-in search from the open one.
        m_server.route(api + "companyI/searchInfoPageByCondition",
                       [this](const QHttpServerRequest& r) { return searchPage(r); });
        m_server.route("/api/open-api/companyInfo/searchInfoPageByConditionWithOutLogin",
                       [this](const QHttpServerRequest& r) { return searchPage(r); });
        m_server.route(api + "todoCompany/searchSelfAllCreateCompanyList",
                       [this](const QHttpServerRequest& r) {
                           record(r);
                           return reply(m_createRecords);
                       });
        m_server.route(api + "employeeAppI/searchSelfAllApplyEmployeeCompanyList",
                       [this](const QHttpServerRequest& r) {
                           record(r);
                           if (m_joinRecordsFail)
                               return QHttpServerResponse("application/json", refusal("历史出错"));
                           return reply(m_joinRecords);
                       });
        m_server.route(api + "employeeAppI/getAppEmployeeCompanyList",
                       [this](const QHttpServerRequest& r) {
                           record(r);
                           return reply(m_addressBook);
                       });
        // The captured id is ignored and m_detail is returned for any id. A test that cares which
        // id was asked checks the recorded path.
        m_server.route(api + "employeeAppI/getById/<arg>",
                       [this](const QString&, const QHttpServerRequest& r) {
                           record(r);
                           return reply(m_detail);
                       });
        m_server.route(api + "employeeAppI/getTodoEmpByComId", [this](const QHttpServerRequest& r) {
            record(r);
            return reply(m_pending);
        });
        // The request is recorded before the refusal is chosen, so a failed decision still counts
        // as sent.
        m_server.route(api + "todoEmployeeAppI/todoApproveEmployee",
                       [this](const QHttpServerRequest& r) {
                           record(r);
                           if (m_decisionFails)
                               return QHttpServerResponse("application/json", refusal("已处理"));
                           return reply("null");
                       });
        // The count travels as a bare JSON number in data, not as an object.
        m_server.route(api + "employeeAppI/countNewEmployee", [this](const QHttpServerRequest& r) {
            record(r);
            return reply(QByteArray::number(m_pendingCount));
        });
        // The 3 people given here are what managerAndBadge waits for as proof that the
        // organisation was loaded again.
        m_server.route(
            api + "todoCompany/searchCreateCompanyInfoById", [this](const QHttpServerRequest& r) {
                record(r);
                return reply(R"({"id":"10001","companyName":"江北调委会","totalPeople":3})");
            });
        m_server.route(api + "todoEmployeeAppI/saveApplyInfo", [this](const QHttpServerRequest& r) {
            record(r);
            return reply("null");
        });
        m_server.route(api + "todoemployeeI/updateStatus", [this](const QHttpServerRequest& r) {
            record(r);
            return reply("null");
        });
        // Port 0 lets the system pick a free one, so parallel runs do not collide. A result of 0
        // means listening failed, and the check then stops the run before any test uses the
        // client.
        const quint16 port = m_server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        // The base address already ends in /api, while the routes above are written with it; the
        // two have to agree or no request finds its handler.
        m_client = std::make_unique<ApiClient>(QStringLiteral("http://127.0.0.1:%1/api").arg(port));
        m_address = std::make_unique<AddressService>(m_client.get());
        m_open = std::make_unique<OpenService>(m_client.get());
    }
    // Qt Test calls this before every test function and again before every data row. Tests that
    // compare the whole of m_paths depend on it, since requests left from an earlier row would
    // make the list too long.
    void init() {
        m_paths.clear();
        m_bodies.clear();
        m_queries.clear();
        m_searchTotal = 0;
        m_createRecords = m_joinRecords = m_addressBook = m_pending = "[]";
        m_joinRecordsFail = m_decisionFails = false;
    }

    // A value in a path stays one segment: it cannot add segments, a query or a fragment.
    void pathValuesAreEncoded_data() {
        // Each row gives a pattern, the values for its markers and the expected encoded path. In
        // "../b" the dots stay and the slash becomes %2F, so the server sees one segment instead
        // of a step upwards.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("plain") << "/a/getById/%1" << QStringList{"30001"} << "/a/getById/30001";
        QTest::newRow("slash and dots") << "/a/%1/x" << QStringList{"../b"} << "/a/..%2Fb/x";
        QTest::newRow("query and fragment")
            << "/a/%1" << QStringList{"1?x=2#f"} << "/a/1%3Fx%3D2%23f";
        // The first value is itself the text "%2" and is encoded to "%252". Replacing markers one
        // after another by plain search would then find "%2" inside it and give /a/ok52/ok, so a
        // placed value must not be scanned again.
        QTest::newRow("two values, a percent in the first")
            << "/a/%1/%2" << QStringList{"%2", "ok"} << "/a/%252/ok";
        // A marker without a value stays in the path as written, and its percent sign is not
        // encoded.
        QTest::newRow("no value for %3") << "/a/%1/%3" << QStringList{"x"} << "/a/x/%3";
        QTest::newRow("fixed path") << "/a/b" << QStringList{} << "/a/b";
    }
    void pathValuesAreEncoded() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, values);
        QTEST(ApiPath(pattern, values).encoded(), "encoded");
    }

    // Covers both kinds of request: rows with a joinId are labelled as joining, the one with a
    // createId as creating. The two use different codes for the same label: 8 is cancelled for a
    // join, 3 for a creation. The creation row also carries approveStatus "1", which would show as
    // passed if it were the field read.
    void historyLabels_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("type");
        const int warning = int(ThemeModel::StatusButtonType::Warning);
        QTest::newRow("join pending")
            << QByteArray(R"({"joinId":"1","approveStatus":"0"})") << "加入机构"
            << "审核中" << warning;
        QTest::newRow("join passed")
            << QByteArray(R"({"joinId":"1","approveStatus":"1"})") << "加入机构"
            << "审核通过" << int(ThemeModel::StatusButtonType::Success);
        QTest::newRow("join refused")
            << QByteArray(R"({"joinId":"1","approveStatus":"2"})") << "加入机构"
            << "审核不通过" << int(ThemeModel::StatusButtonType::Fail);
        QTest::newRow("join withdrawn")
            << QByteArray(R"({"joinId":"1","approveStatus":"8"})") << "加入机构"
            << "已取消" << int(ThemeModel::StatusButtonType::Cancel);
        // A code outside the known ones, like a missing code in the next row, is shown as pending
        // rather than left blank.
        QTest::newRow("unknown code")
            << QByteArray(R"({"joinId":"1","approveStatus":"5"})") << "加入机构"
            << "审核中" << warning;
        QTest::newRow("no code") << QByteArray(R"({"joinId":"1"})") << "加入机构"
                                 << "审核中" << warning;
        // A creation request reads "status", not "approveStatus".
        QTest::newRow("creation cancelled")
            << QByteArray(R"({"createId":"9","status":"3","approveStatus":"1"})") << "创建机构"
            << "已取消" << int(ThemeModel::StatusButtonType::Cancel);
    }
    void historyLabels() {
        QFETCH(QByteArray, json);
        // The parse result is dereferenced unchecked, so each row's text has to be valid JSON.
        const auto info = CompanyReviewInfo::fromJson(*JsonText::parse(json));
        QTEST(info.kindText(), "kind");
        QTEST(info.statusLabel(), "label");
        QTEST(info.statusType(), "type");
    }

    // The results fit one rule: from the fourth character on, the first four digits in a row are
    // hidden, once. 13800000001 loses its characters four to seven, and the later 0001 stays.
    // 123456 has just three digits left from there, so it is shown whole.
    void hiddenNumbers_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("hide");
        QTest::addColumn<QString>("shown");
        QTest::newRow("eleven digits") << "13800000001"
                                       << "1"
                                       << "138****0001";
        QTest::newRow("not hidden") << "13800000001"
                                    << "0"
                                    << "13800000001";
        QTest::newRow("six digits") << "123456"
                                    << "1"
                                    << "123456";
        QTest::newRow("seven digits") << "1234567"
                                      << "1"
                                      << "123****";
        // The fourth character here is the space, so the first four digits in a row begin one
        // place later: 1380 is hidden and 0000001 remains.
        QTest::newRow("digits after a gap") << "+86 13800000001"
                                            << "1"
                                            << "+86 ****0000001";
    }
    void hiddenNumbers() {
        QFETCH(QString, mobile);
        QFETCH(QString, hide);
        Emp e = member("1", "1", "1", mobile);
        e.isHideMobile = hide;
        QTEST(e.shownMobile(), "shown");
    }

    // What the viewer may do to a member; u1 is the signed-in user.
    void memberActions_data() {
        // In role and viewerRole "-1" is the super administrator, "0" an administrator and "1" a
        // plain member. role belongs to the member being viewed, viewerRole to the person looking.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("viewerRole");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("roleButton");
        QTest::newRow("super administrator, even oneself") << "u1"
                                                           << "-1"
                                                           << "-1" << false << false << "";
        // Differs from "super admin views an admin" in the id alone, yet leaving replaces removing
        // and the role button goes. Being oneself therefore outweighs the rights that viewerRole
        // would give.
        QTest::newRow("oneself") << "u1"
                                 << "0"
                                 << "-1" << true << false << "";
        QTest::newRow("super admin views a member") << "u2"
                                                    << "1"
                                                    << "-1" << false << true << "设置为管理员";
        QTest::newRow("super admin views an admin") << "u2"
                                                    << "0"
                                                    << "-1" << false << true << "取消管理员";
        QTest::newRow("admin views a member") << "u2"
                                              << "1"
                                              << "0" << false << true << "";
        // An administrator can remove plain members but not a fellow administrator; that takes the
        // super administrator, as in the row with viewerRole "-1".
        QTest::newRow("admin views an admin") << "u2"
                                              << "0"
                                              << "0" << false << false << "";
        QTest::newRow("member views a member") << "u2"
                                               << "1"
                                               << "1" << false << false << "";
    }
    void memberActions() {
        QFETCH(QString, id);
        QFETCH(QString, role);
        QFETCH(QString, viewerRole);
        MemberInfoModel model(m_address.get());
        model.setMember(member(id, role, viewerRole));
        QTEST(model.canLeave(), "leave");
        QTEST(model.canRemove(), "remove");
        QTEST(model.roleButtonText(), "roleButton");
        // The action itself must refuse as well, not just the flags that a page would use to hide
        // its button. Rows that allow leaving or removing do not call it.
        if (!model.canLeave() && !model.canRemove()) QVERIFY(!model.applyResign());
    }

    // The badge changes between 99, shown as it is, and 100, shown as "99+". Zero gives an empty
    // text, not "0".
    void managerAndBadge_data() {
        QTest::addColumn<QString>("myRole");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("badge");
        QTest::newRow("super administrator") << "-1" << true << true << 120 << "99+";
        QTest::newRow("administrator") << "0" << true << true << 100 << "99+";
        QTest::newRow("member") << "1" << true << false << 99 << "99";
        QTest::newRow("number not in the list") << "-1" << false << false << 0 << "";
    }
    void managerAndBadge() {
        QFETCH(QString, myRole);
        QFETCH(bool, listed);
        QFETCH(int, pending);
        // This other person's entry also carries the user's role as viewerRole. In the unlisted
        // row it says "-1", yet isManager must answer false: the user's own entry has to be
        // present, and another entry's viewerRole is not enough.
        QList<Emp> members{member("u9", "-1", myRole, "13800000099")};
        if (listed) members << member("u1", myRole, myRole, "13800000001");
        CompanyInfoModel model(m_address.get());
        QTEST(model.isManager(members), "manager");
        QVERIFY(!model.isManager({}));
        QCOMPARE(model.applyBadge(), QString());
        // With 0 pending nothing is loaded, and the last line checks the badge of an untouched
        // model.
        if (pending) {
            m_pendingCount = pending;
            Company c;
            c.id = "10001";
            model.setCompany(c);
            // Attached before the load starts so that the change cannot be missed.
            QSignalSpy counted(&model, &CompanyInfoModel::applyNumChanged);
            model.initData();
            QVERIFY(counted.wait(scaledMs(5000)));
            QCOMPARE(model.applyNum(), pending);
            // The organisation itself is fetched afresh too.
            QTRY_COMPARE_WITH_TIMEOUT(model.company().totalPeople, 3, scaledMs(5000));
        }
        QTEST(model.applyBadge(), "badge");
    }

    // Opening on an empty keyword asks nothing; the signed-in and the open search take their
    // own paths; 20 hits allow more and an empty next page ends the list without moving on.
    void organisationSearch_data() {
        QTest::addColumn<bool>("isLogin");
        QTest::addColumn<QString>("path");
        QTest::newRow("signed in")
            << true << "/api/user-service/companyI/searchInfoPageByCondition";
        QTest::newRow("before sign-in")
            << false << "/api/open-api/companyInfo/searchInfoPageByConditionWithOutLogin";
    }
    void organisationSearch() {
        QFETCH(bool, isLogin);
        QFETCH(QString, path);
        SearchOrganizationModel model(m_address.get(), m_open.get());
        model.setIsLogin(isLogin);
        // No keyword is set yet, so the model has to reach its empty state by itself; the check on
        // m_paths shows that no request was needed for it.
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(model.isEmpty(), scaledMs(5000));
        QVERIFY(m_paths.isEmpty());

        // Exactly one full page. A full page cannot tell whether more follows, so the footer still
        // offers loading, and it takes the empty second page to end the list.
        m_searchTotal = 20;
        model.search("调解");
        QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));
        QCOMPARE(m_paths, QStringList{path});
        const Json body = *JsonText::parse(m_bodies.first());
        QCOMPARE(body["pageNumber"].get<int>(), 1);
        QCOMPARE(body["pageSize"].get<int>(), 20);
        QCOMPARE(
            QString::fromStdString(body["searchExample"]["companyCondition"].get<std::string>()),
            "调解");
        QCOMPARE(model.list()->rowCount(), 20);
        QCOMPARE(model.refreshController()->footerState(), Footer::CanLoad);

        // Asks for page 2 and gets no rows. The 20 rows stay and pageNumber remains 1, because a
        // page counts as reached only when it brings something.
        model.loadMore();
        QTRY_COMPARE_WITH_TIMEOUT(model.refreshController()->footerState(), Footer::NoMore,
                                  scaledMs(5000));
        QCOMPARE(model.list()->rowCount(), 20);
        QCOMPARE(model.pageNumber(), 1);

        // The same words submitted again search again.
        model.search("调解");
        // The three are the first search, the empty second page and this repeat.
        QTRY_COMPARE_WITH_TIMEOUT(m_paths.size(), 3, scaledMs(5000));
        // A pull searches for what the box holds now.
        model.setTypedText("江北");
        // setTypedText changes the box but not the keyword; the pull takes the text over, which
        // the keyword check below confirms.
        model.pullRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(m_paths.size(), 4, scaledMs(5000));
        QCOMPARE(model.keyword(), "江北");
    }

    // Creation requests come first; either request failing fails the history.
    void history() {
        // The expected order is c1, j1, j2: the creation rows first, then the join rows in the
        // order the server gave them.
        m_createRecords = R"([{"createId":"c1","companyName":"新建机构","status":"0"}])";
        m_joinRecords = R"([{"joinId":"j1","companyName":"甲","approveStatus":"1"},)"
                        R"({"joinId":"j2","companyName":"乙","approveStatus":"2"}])";
        CompanyApplyModel model(m_address.get());
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));
        QCOMPARE(model.rows()->rowCount(), 3);
        QCOMPARE(model.rows()->at(0).createId, "c1");
        QCOMPARE(model.rows()->at(1).joinId, "j1");
        QCOMPARE(model.rows()->at(2).joinId, "j2");

        // Creation requests still answer normally here. The whole page must turn to its error
        // state all the same, and show the server's own message.
        m_joinRecordsFail = true;
        model.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(model.isError(), scaledMs(5000));
        QCOMPARE(model.errorText(), "历史出错");
    }

    // Each state picks its own time field: passed shows approvalTime, withdrawn shows cancelTime,
    // and pending shows no line although createTime is present. The button follows the state too:
    // cancel while pending, send again after a refusal, none otherwise.
    void resultPage_data() {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<bool>("hasState");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("reasonCard");
        QTest::newRow("pending")
            << QByteArray(
                   R"({"companyId":"10001","approveStatus":"0","createTime":"2026-12-01 10:00:00"})")
            << true << "审核中"
            << ""
            << "取消申请" << false;
        QTest::newRow("passed")
            << QByteArray(
                   R"({"companyId":"10001","approveStatus":"1","approvalTime":"2026-12-02 09:00:00"})")
            << true << "审核通过"
            << "审核时间：2026-12-02 09:00:00"
            << "" << false;
        // The detail has no approvalTime, so the line keeps its label with nothing after it.
        QTest::newRow("refused")
            << QByteArray(R"({"companyId":"10001","approveStatus":"2","approveRemark":"资料不全"})")
            << true << "审核不通过"
            << "审核时间："
            << "重新提交" << true;
        QTest::newRow("withdrawn")
            << QByteArray(
                   R"({"companyId":"10001","approveStatus":"8","cancelTime":"2026-12-03 08:00:00"})")
            << true << "已取消"
            << "取消时间：2026-12-03 08:00:00"
            << "" << false;
        // Unlike the history list, which shows an unknown code as pending, this page then has no
        // state at all: title, line and button are empty.
        QTest::newRow("unknown code")
            << QByteArray(R"({"companyId":"10001","approveStatus":"5"})") << false << ""
            << ""
            << "" << false;
    }
    void resultPage() {
        QFETCH(QByteArray, detail);
        m_detail = detail;
        ApplyJoinCompanyReviewModel model(m_address.get());
        model.getReviewInfo("30001");
        QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));
        QCOMPARE(m_paths, QStringList{"/api/user-service/employeeAppI/getById/30001"});
        QTEST(model.hasState(), "hasState");
        QTEST(model.title(), "title");
        QTEST(model.detailLine(), "line");
        QTEST(model.buttonText(), "button");
        QTEST(model.isRejected(), "reasonCard");
    }

    // Withdrawal sends status "8" and ends the page either way; sending again asks to join
    // the same organisation.
    void withdrawAndSendAgain() {
        // The detail is a refused request, the state in which the page offers to send again.
        m_detail = R"({"companyId":"10001","approveStatus":"2","approveRemark":"x"})";
        ApplyJoinCompanyReviewModel model(m_address.get());
        QSignalSpy finished(&model, &ApplyJoinCompanyReviewModel::cancelFinished);
        // Withdrawing needs only the request's id, so it works before any detail is loaded.
        QVERIFY(model.cancelApplication("30001"));
        QVERIFY(finished.wait(scaledMs(5000)));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(m_paths.last(), "/api/user-service/todoemployeeI/updateStatus?id=30001&status=8");

        // The organisation to join comes from the loaded detail: the page is given 30001, but the
        // request that follows carries companyId 10001. Until the detail arrives there is nothing
        // to send, and the call returns false.
        QVERIFY(!model.joinCompany());  // no detail yet
        model.getReviewInfo("30001");
        QTRY_VERIFY_WITH_TIMEOUT(model.hasDetail(), scaledMs(5000));
        QSignalSpy joined(&model, &ApplyJoinCompanyReviewModel::joined);
        QVERIFY(model.joinCompany());
        QVERIFY(joined.wait(scaledMs(5000)));
        QCOMPARE(m_paths.last(),
                 "/api/user-service/todoEmployeeAppI/saveApplyInfo?companyId=10001");
    }

    // 25 pending requests are one list: shown once, nothing more to load. A refusal sends its
    // reason; a request without id sends nothing.
    void pendingRequests() {
        // 25 is more than the 20 rows of a search page, so a list cut into pages would show up in
        // the row count. The mobile's last part is padded to four digits: row 7 gets 13900000007.
        QByteArray rows;
        for (int i = 1; i <= 25; ++i)
            rows += (rows.isEmpty() ? "" : ",") +
                    QStringLiteral(R"({"id":"%1","employeeName":"申请人%1","mobile":"1390000%2"})")
                        .arg(i)
                        .arg(i, 4, 10, QChar('0'))
                        .toUtf8();
        m_pending = "[" + rows + "]";
        ApplyListModel model(m_address.get());
        model.setCompanyId("10001");
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));
        QCOMPARE(model.rows()->rowCount(), 25);
        // Comparing the whole list also proves that no second page was requested.
        QCOMPARE(m_paths,
                 QStringList{"/api/user-service/employeeAppI/getTodoEmpByComId?companyId=10001"});

        QSignalSpy refused(&model, &ApplyListModel::refused);
        // The space and the "&" are there on purpose: an unencoded "&" would end the value early,
        // and the server would receive a shorter reason.
        QVERIFY(model.handleApply("7", false, "资料 不全&"));
        QVERIFY(refused.wait(scaledMs(5000)));
        // indexOf with a regular expression matches the entire string, so the closing ".*" is
        // needed to cover the query. The position is looked up because the reload may already have
        // been recorded after the decision.
        const int decision = int(m_paths.indexOf(
            QRegularExpression("/api/user-service/todoEmployeeAppI/todoApproveEmployee.*")));
        QVERIFY2(decision >= 0, qPrintable(m_paths.join(", ")));
        const QUrlQuery& sent = m_queries.at(decision);
        QCOMPARE(sent.queryItemValue("id", QUrl::FullyDecoded), "7");
        QCOMPARE(sent.queryItemValue("approveStatus", QUrl::FullyDecoded), "2");
        QCOMPARE(sent.queryItemValue("approveRemark", QUrl::FullyDecoded), "资料 不全&");
        // The second request for the list is the reload that follows a successful decision.
        QTRY_COMPARE_WITH_TIMEOUT(asked("/api/user-service/employeeAppI/getTodoEmpByComId"), 2,
                                  scaledMs(5000));

        // Taken before the calls without an id, so the later before + 1 proves two things at once:
        // those calls sent nothing, and the failed decision sent one request without a reload. The
        // rows stay as they were.
        const int before = m_paths.size();
        QVERIFY(!model.handleApply("", true, ""));
        QVERIFY(!model.handleApply("", false, "x"));
        m_decisionFails = true;
        QSignalSpy failed(&model, &BaseModel::actionFailed);
        QVERIFY(model.handleApply("8", true, ""));
        QVERIFY(failed.wait(scaledMs(5000)));
        QCOMPARE(m_paths.size(), before + 1);
        QCOMPARE(model.rows()->rowCount(), 25);
    }

    // Opens on the first organisation, or on joining without any; a choice while the
    // creation form holds input asks first.
    void addressBookEntries() {
        AddressBookListModel model(m_address.get());
        model.initData();
        QTRY_COMPARE_WITH_TIMEOUT(model.chosenEntry(), 0, scaledMs(5000));
        // Compared as text, so the order of the keys matters, and so does searchName being sent as
        // null instead of left out.
        QCOMPARE(QString::fromUtf8(m_bodies.last()),
                 R"({"appName":"kestrelmed","searchName":null})");

        // One organisation with two members. The outer role is the user's own in that
        // organisation, while those in empList belong to the members. totalNewEmployee comes as
        // the string "3" and is checked below as the number 3.
        m_addressBook =
            R"([{"companyId":"10001","role":"0","status":"1","totalNewEmployee":"3",)"
            R"("company":{"id":"10001","companyName":"江北调委会"},"empList":[)"
            R"({"employeeName":"李静","id":"20002","role":"-1","mobile":"13800000002","ecId":"e1"},)"
            R"({"employeeName":"王海涛","id":"20003","role":"1","mobile":"13800000003","ecId":"e3","isHideMobile":"1"}]}])";
        QSignalSpy generations(&model, &AddressBookListModel::generationChanged);
        model.refresh();
        QVERIFY(generations.wait(scaledMs(5000)));
        // The first load chose joining; a later one keeps a choice that still exists.
        QCOMPARE(model.chosenEntry(), 0);
        // Entries 0 to 2 are fixed, and organisations start at 3, so this is the first one.
        model.chooseNow(3);
        QCOMPARE(model.chosenItem().companyName(), "江北调委会");
        QCOMPARE(model.chosenItem().totalNewEmployee, 3);
        // This member's own role is "1"; the "0" is the organisation's role, handed down to its
        // members so that a member's page knows the rights of the person looking.
        QCOMPARE(model.chosenItem().empList.at(1).viewerRole, "0");

        CreateCompanyController creation;
        bool editing = true;
        // The query captures the local flag by reference, so changing editing below changes the
        // answer at once, without setting the query again.
        creation.setEditingQuery([&editing] { return editing; });
        model.setCreation(&creation);
        // This local name hides the asked() helper for the rest of the function.
        QSignalSpy asked(&model, &AddressBookListModel::leaveRequested);
        // While the form holds input, choose only emits the question and the entry stays at 3.
        // Once editing is false the same call moves to 2 directly.
        model.choose(2);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(model.chosenEntry(), 3);
        model.choose(3);  // already chosen: no question
        QCOMPARE(asked.size(), 1);
        editing = false;
        model.choose(2);
        QCOMPARE(model.chosenEntry(), 2);

        // A choice beyond the list falls back to the first organisation.
        AddressBookListModel fresh(m_address.get());
        // A new model has no earlier choice to keep. Its first answer already holds an
        // organisation, so it opens on entry 3, where the first model opened on 0 with an empty
        // list.
        fresh.initData();
        QTRY_COMPARE_WITH_TIMEOUT(fresh.chosenEntry(), 3, scaledMs(5000));
    }
};

// Supplies main and runs the private slots as tests. The class is declared in a .cpp file, so the
// moc output has to be included after it for Q_OBJECT to link.
QTEST_MAIN(TestAddressBookModels)
#include "tst_address_book_models.moc"
