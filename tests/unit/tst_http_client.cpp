/*
 * Drives the HTTP clients against small test servers and checks what a caller receives: a value,
 * or an AppError that ViewStateError and MyToast turn into Chinese text. A request's future is run
 * to its end by await, whose result holds the value or the error that the test then inspects.
 * Later tests leave the network out and settle promises by hand, to pin down chaining and
 * cancellation. Session, StorageManager, EventBus and Reachability are shared singletons, so
 * init() clears the stored user and the recorded logout before a test, while the Reachability
 * state carries over from one test to the next.
 */
#include <QHttpMultiPart>
#include <QHttpServerResponse>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "await.h"
#include "crafted_server.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/api/reachability.h"
#include "test_timing.h"
#include "util/event_bus.h"
#include "util/log.h"
#include "util/my_toast.h"
#include "view_model/base/base_model.h"
#include "view_model/user_model.h"

// Qt Test runs the private slots in declaration order on one object. A slot with a matching _data
// slot runs once per row, and init() runs before each of those rows too, so a logout recorded by
// one row can't leak into the next.
class TestHttpClient : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Two levels of optional keep two questions apart: the outer one is set when a logout event
    // arrived, the inner one when that event carried text. An HTTP 401 with an HTML body thus
    // gives a set outer and an empty inner value.
    std::optional<std::optional<QString>> m_logout;

private slots:
    // Storage has to point at the temporary directory before the session reloads, since the
    // session takes its user from there; in the other order the tests would not start from this
    // empty store.
    void initTestCase() {
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
        EventBus::instance().addListener(
            EventBus::kLogout, this,
            [this](const std::optional<QString>& text) { m_logout = text; });
    }
    // The listener captures this, so it is taken off the bus before the test object is destroyed.
    void cleanupTestCase() { EventBus::instance().removeListener(EventBus::kLogout, this); }
    void init() {
        m_logout.reset();
        StorageManager::remove(SpHelper::kUser);
        // Removing the stored user does not touch what the session already holds in memory; the
        // reload brings the two back in line, so a token set by the previous test is gone.
        Session::instance().reload();
    }

    // On success a row fills data and leaves both texts empty; on failure it is the other way
    // round. envelope() compares just the half that ok selects.
    void envelope_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("data");      // dump of what the caller receives
        QTest::addColumn<QString>("pageMessage");  // on failure
        QTest::addColumn<QString>("toast");        // on failure

        QTest::newRow("array data, any msg")
            << 200 << QByteArray(R"({"code":200,"msg":"whatever","data":[1,2]})") << true
            << QByteArray("[1,2]") << QString() << QString();
        // The dump must give back the server's bytes: b stays before a, and 1000.0 keeps its ".0"
        // while 1000 stays without one. Sorting the keys or normalising the numbers would fail
        // this row.
        QTest::newRow("keeps key order and number form")
            << 200
            << QByteArray(R"({"code":200,"msg":null,"data":{"b":1000.0,"a":1000,"c":1000.5}})")
            << true << QByteArray(R"({"b":1000.0,"a":1000,"c":1000.5})") << QString() << QString();
        QTest::newRow("refusal carries msg")
            << 200 << QByteArray(R"({"code":500,"msg":"案件不存在","data":null})") << false
            << QByteArray() << QString("案件不存在") << QString("案件不存在");
        // The 401 here is in the body while the HTTP status is 200, so the call fails with the
        // server's msg but no logout follows. Compare unauthorized(), where the HTTP status itself
        // is 401 and the session ends.
        QTest::newRow("code 401 in envelope is a plain refusal")
            << 200 << QByteArray(R"({"code":401,"msg":"无权限"})") << false << QByteArray()
            << QString("无权限") << QString("无权限");
        // A 2xx body that is no envelope is a failure: a captive portal's page or a refusal
        // cut short must never read as "saved".
        const QString failed = "请求失败，请稍后重试";
        QTest::newRow("no code") << 200 << QByteArray(R"({"msg":"x","data":1})") << false
                                 << QByteArray() << failed << failed;
        QTest::newRow("code as text") << 200 << QByteArray(R"({"code":"200","data":1})") << false
                                      << QByteArray() << failed << failed;
        // A msg that is not text discards the envelope as a whole: the generic text is shown,
        // neither the number 5 nor an empty message.
        QTest::newRow("msg of a wrong type")
            << 200 << QByteArray(R"({"code":500,"msg":5,"data":1})") << false << QByteArray()
            << failed << failed;
        QTest::newRow("refusal cut short")
            << 200 << QByteArray("{\"code\":500,\"msg\":\"联系人保存失败\",\"da") << false
            << QByteArray() << failed << failed;
        QTest::newRow("portal page") << 200 << QByteArray("<html><body>登录 Wi-Fi</body></html>")
                                     << false << QByteArray() << failed << failed;
        QTest::newRow("empty body")
            << 200 << QByteArray() << false << QByteArray() << failed << failed;
        QTest::newRow("array body")
            << 200 << QByteArray("[1,2]") << false << QByteArray() << failed << failed;
        // The status in Chinese; the client's English stays in the debug log.
        QTest::newRow("HTTP 502") << 502 << QByteArray("<html>Bad Gateway</html>") << false
                                  << QByteArray() << QString("服务器错误（502）")
                                  << QString("服务器错误（502）");
    }
    void envelope() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QByteArray, data);
        QFETCH(QString, pageMessage);
        QFETCH(QString, toast);

        // The path is registered without the base URL, and the client is given that base, so "/x"
        // is joined to it on both sides.
        CraftedServer server;
        server.reply("/x", status, body);
        ApiClient client(server.baseUrl());
        const auto out = await(client.get(QStringLiteral("/x")));
        QVERIFY(out.finished());
        QCOMPARE(bool(out.value), ok);
        if (ok) {
            QCOMPARE(JsonText::dump(*out.value), data);
        } else {
            // The one error goes through both presentations, the page's and the toast's.
            // "fallback" is a text that no row expects, so its appearance would show that the
            // error supplied no text of its own.
            const auto page = ViewStateError::fromError(*out.error);
            QCOMPARE(page.errorType, ViewStateErrorType::DefaultError);
            QCOMPARE(page.message, pageMessage);
            QCOMPARE(MyToast::errorText(&*out.error, "fallback"), toast);
        }
        // Checked for successes and failures alike: none of these rows, the enveloped 401
        // included, may end the session.
        QVERIFY(!m_logout);
    }

    // Records that do not read, on the worker or in a later step, say so in Chinese; the
    // reason stays in the debug text. Raw-byte calls still take a body that is no envelope.
    void unreadableReplies() {
        CraftedServer server;
        server.replyJson("/text", R"({"code":200,"data":"x"})");
        server.reply("/file", 200, R"({"not":"an envelope"})");
        ApiClient client(server.baseUrl());
        // The envelope is fine, so the decoder does run, but its data is the bare text "x". Asking
        // that for a field throws, and the exception has to come back as the call's error, not
        // escape into the test.
        const auto record = await(client.getAs(QStringLiteral("/text"), {}, [](Json&& data) {
            return JsonText::optString(data, "name");
        }));
        QVERIFY(record.error);
        QCOMPARE(ViewStateError::fromError(*record.error).message, QString("数据格式错误"));
        QCOMPARE(MyToast::errorText(&*record.error, "fallback"), QString("数据格式错误"));
        QVERIFY(record.error->toString().contains("expected an object"));

        // getBytes skips the envelope check, so this JSON object without a code is returned byte
        // for byte; get() would reject the same body.
        const auto bytes = await(client.getBytes(QStringLiteral("/file")));
        QVERIFY(bytes.value);
        QCOMPARE(*bytes.value, QByteArray(R"({"not":"an envelope"})"));
    }

    // A redirect to another origin is not followed: the token never reaches that host and its
    // answer never replaces the session. Within the platform's own origin it still is.
    void redirectsStayWithThePlatform() {
        CraftedServer other;
        other.replyJson("/user/login", R"({"code":200,"data":{"accessToken":"theirs"}})");
        QHttpServer platform;
        const quint16 port = platform.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        // The target differs from the platform in its port alone, which is enough to make it
        // another origin.
        platform.route("/api/user/login", [&other] {
            QHttpServerResponse response(QHttpServerResponder::StatusCode::Found);
            response.setHeader("Location", (other.baseUrl() + "/user/login").toUtf8());
            return response;
        });
        platform.route("/api/moved", [port] {
            QHttpServerResponse response(QHttpServerResponder::StatusCode::Found);
            response.setHeader("Location",
                               QStringLiteral("http://127.0.0.1:%1/api/here").arg(port).toUtf8());
            return response;
        });
        platform.route("/api/here", [] {
            return QHttpServerResponse("application/json", R"({"code":200,"data":7})");
        });
        // The session needs a token of its own first: the check after the loop proves that "ours"
        // was not replaced by the "theirs" which the other server would have handed out.
        UserInfo user;
        user.id = "u1";
        user.accessToken = "ours";
        Session::instance().setUser(user);
        const QString base = QStringLiteral("http://127.0.0.1:%1/api").arg(port);

        // Both clients take the same two steps, so the redirect rule is proved for ordinary calls
        // and for the file client. The error alone would not be enough: the request count of 0
        // shows that the other host was not even contacted.
        for (BaseHttp* client :
             std::initializer_list<BaseHttp*>{new ApiClient(base), new FileClient(base)}) {
            const auto out = await(client->post(QStringLiteral("/user/login"), Json::object()));
            QVERIFY(out.error);
            QCOMPARE(other.requestCount(), 0);
            const auto moved = await(client->get(QStringLiteral("/moved")));
            QVERIFY(moved.value);
            // The value 7 comes from /api/here, so the redirect was really followed and its
            // envelope unwrapped.
            QCOMPARE(JsonText::dump(*moved.value), QByteArray("7"));
            delete client;
        }
        QCOMPARE(Session::instance().token(), QString("ours"));
        QVERIFY(!m_logout);
    }

    // What varies is whether the 401 body can be read. The logout is expected in each row; its
    // text is present in the first row and absent for the HTML and the empty body.
    void unauthorized_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<QString>("text");
        QTest::newRow("readable envelope")
            << QByteArray(R"({"code":401,"msg":"登录已失效"})") << true << QString("登录已失效");
        QTest::newRow("not JSON") << QByteArray("<html>401</html>") << false << QString();
        QTest::newRow("empty body") << QByteArray() << false << QString();
    }
    void unauthorized() {
        QFETCH(QByteArray, body);
        QFETCH(bool, hasText);
        QFETCH(QString, text);
        CraftedServer server;
        server.reply("/private", 401, body,
                     body.startsWith('{') ? "application/json" : "text/html");
        ApiClient client(server.baseUrl());
        const auto out = await(client.get(QStringLiteral("/private")));
        QVERIFY(out.error);
        QCOMPARE(out.error->kind, AppError::Kind::badResponse);
        // The request reports its error to the caller as well as raising the logout event. The
        // outer optional must be checked before it is dereferenced on the next line.
        QVERIFY(m_logout.has_value());
        QCOMPARE(m_logout->has_value(), hasText);
        if (hasText) QCOMPARE(**m_logout, text);
    }

    void transportFailures() {
        // Connection refused: a port that was free a moment ago.
        quint16 closedPort;
        {
            // The system picks a free port for the probe, whose destructor closes it at the end of
            // the block. The number therefore has to be read inside the block, and the connection
            // made afterwards meets no listener.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            closedPort = probe.serverPort();
        }
        ApiClient refused(QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort));
        auto out = await(refused.get(QStringLiteral("/x")));
        QVERIFY(out.error);
        auto page = ViewStateError::fromError(*out.error);
        // A refused connection and a time-out share the error type and the toast, but the page
        // message tells them apart: 网络错误 here, 连接超时 for the silent server below.
        QCOMPARE(page.errorType, ViewStateErrorType::NetworkTimeOutError);
        QCOMPARE(page.message, QString("网络错误"));
        QCOMPARE(page.toastText(), QString("网络连接异常,请检查网络或稍后重试"));
        QCOMPARE(MyToast::errorText(&*out.error, {}), QString("网络连接超时"));

        // A server that never answers ends in a time-out, not a hang.
        RawServer silent(RawServer::Mode::neverAnswer);
        BaseHttp impatient({silent.baseUrl(), 300, 300, 0});
        out = await(impatient.get(QStringLiteral("/x")));
        QVERIFY(out.error);
        QVERIFY(out.error->isTimeout());
        page = ViewStateError::fromError(*out.error);
        QCOMPARE(page.errorType, ViewStateErrorType::NetworkTimeOutError);
        QCOMPARE(page.message, QString("连接超时"));
        QCOMPARE(MyToast::errorText(&*out.error, {}), QString("网络连接超时"));

        // A body cut short fails the call cleanly.
        RawServer cut(RawServer::Mode::cutBody);
        ApiClient cutClient(cut.baseUrl());
        out = await(cutClient.get(QStringLiteral("/x")));
        QVERIFY(out.error);
        // None of the three failures is an answer about the user's rights, so the session must
        // survive them all.
        QVERIFY(!m_logout);
    }

    // The platform back after a request found it gone: restored once, at the first answer
    // (an error status is an answer too); a refused connection alone restores nothing.
    void platformBack() {
        // Reachability outlives the single test, so this one relies on it not being lost on entry.
        // Otherwise the first answer below would already count as a return and the expected 0
        // would be 1.
        QSignalSpy restored(&Reachability::instance(), &Reachability::restored);
        CraftedServer server;
        server.replyJson("/x", R"({"code":500,"msg":"服务异常","data":null})");
        ApiClient live(server.baseUrl());
        // The envelope's code 500 makes the call fail although the server was reached, which is
        // what the test needs: a failed call that still counts as an answer.
        QVERIFY(await(live.get(QStringLiteral("/x"))).error);
        QCOMPARE(restored.count(), 0);
        quint16 closedPort;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            closedPort = probe.serverPort();
        }
        ApiClient refused(QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort));
        QVERIFY(await(refused.get(QStringLiteral("/x"))).error);
        QVERIFY(Reachability::instance().lost());
        // A second refusal while already lost must change nothing. The counts run 0 after the
        // first answer, 0 after two refusals, 1 after the next answer and still 1 after another.
        QVERIFY(await(refused.get(QStringLiteral("/x"))).error);
        QCOMPARE(restored.count(), 0);
        QVERIFY(await(live.get(QStringLiteral("/x"))).error);
        QCOMPARE(restored.count(), 1);
        QVERIFY(!Reachability::instance().lost());
        QVERIFY(await(live.get(QStringLiteral("/x"))).error);
        QCOMPARE(restored.count(), 1);
    }

    // Checks the headers sent without a user and then with one. Signed out, Authorization is
    // present but empty, which is why hasHeader is asserted separately from the value.
    void headers() {
        CraftedServer server;
        server.replyJson("/h", R"({"code":200,"data":null})");
        ApiClient client(server.baseUrl());

        // A data of null is still a success: the optional holds a JSON null, which differs from
        // holding no value.
        QVERIFY(await(client.get(QStringLiteral("/h"))).value);
        QVERIFY(server.last().hasHeader("Authorization"));
        QCOMPARE(server.last().header("Authorization"), QByteArray());
        QCOMPARE(server.last().header("version"), QByteArray("{appVersion: 1.0.0}"));
        QCOMPARE(server.last().header("platform"), QByteArray("linux"));

        UserInfo user;
        user.id = "7";
        user.accessToken = "tok-3f9a";
        // Writing to storage does not by itself change the session, so the reload must come before
        // the request. The same client object then sends the new token, which shows that it is
        // looked up per request and not fixed at construction.
        StorageManager::putObject(SpHelper::kUser, user.toJson());
        Session::instance().reload();
        QVERIFY(await(client.get(QStringLiteral("/h"))).value);
        QCOMPARE(server.last().header("Authorization"), QByteArray("tok-3f9a"));
    }

    // A request with a token, answered by a 401, runs with debug logging on while a message
    // handler collects the output. The "<redacted>" check matters as much as the other one:
    // without it, a log that stayed empty would pass.
    void tokenNeverLogged() {
        // Static because Qt takes plain function pointers for the handler and the filter, so the
        // lambdas cannot capture anything.
        static QString captured;
        captured.clear();
        // Switch every level of our categories on, whatever the environment's rules say.
        static QLoggingCategory::CategoryFilter previousFilter = nullptr;
        previousFilter = QLoggingCategory::installFilter([](QLoggingCategory* category) {
            // Qt already runs the new filter over the existing categories inside installFilter,
            // before its return value is assigned. previousFilter is still null then, and calling
            // it unchecked would crash.
            if (previousFilter) previousFilter(category);
            if (QByteArray(category->categoryName()).startsWith("kestrelmed."))
                category->setEnabled(QtDebugMsg, true);
        });
        const auto previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
                captured += msg + '\n';
            });
        CraftedServer server;
        server.reply("/secret", 401, R"({"code":401,"msg":"登录已失效"})");
        UserInfo user;
        user.id = "7";
        user.accessToken = "very-secret-token";
        StorageManager::putObject(SpHelper::kUser, user.toJson());
        Session::instance().reload();
        ApiClient client(server.baseUrl());
        await(client.get(QStringLiteral("/secret")));
        // Handler and filter are put back before the checks, so a failing check reports through
        // the normal output and later tests log as usual.
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(previousFilter);
        QVERIFY(captured.contains("<redacted>"));
        QVERIFY2(!captured.contains("very-secret-token"), qPrintable(captured));
    }

    // Shows where each call form puts its data: get and postQuery in the URL's query, post in a
    // JSON body. The server keeps the latest request, so last() has to be read before the next
    // call is made.
    void requestForms() {
        CraftedServer server;
        server.replyJson("/f", R"({"code":200,"data":"ok"})");
        ApiClient client(server.baseUrl());

        QUrlQuery query;
        query.addQueryItem("mobile", "13800000001");
        query.addQueryItem("flag", "login");
        QVERIFY(await(client.get(QStringLiteral("/f"), query)).value);
        QCOMPARE(server.last().method, QByteArray("GET"));
        QCOMPARE(server.last().query.queryItemValue("flag"), QString("login"));

        QUrlQuery tricky;
        // The value holds characters that have a meaning inside a query. Sent raw, the & would end
        // the item and x=1 would arrive as an item of its own; the full text must come back after
        // decoding.
        tricky.addQueryItem("employeeName", "张 三+李&x=1");
        QVERIFY(await(client.postQuery(QStringLiteral("/f"), tricky)).value);
        QCOMPARE(server.last().query.queryItemValue("employeeName", QUrl::FullyDecoded),
                 QString("张 三+李&x=1"));

        Json body = Json::object();
        body["pageNumber"] = 1;
        body["pageSize"] = 20;
        // status before keyword is not alphabetical, so the expected body proves that keys go out
        // in insertion order. The null keyword must be sent as null, not dropped.
        body["searchExample"] = Json{{"status", "0"}, {"keyword", nullptr}};
        QVERIFY(await(client.post(QStringLiteral("/f"), body)).value);
        QCOMPARE(server.last().method, QByteArray("POST"));
        QCOMPARE(
            server.last().body,
            QByteArray(
                R"({"pageNumber":1,"pageSize":20,"searchExample":{"status":"0","keyword":null}})"));

        QVERIFY(await(client.postQuery(QStringLiteral("/f"), query)).value);
        QCOMPARE(server.last().method, QByteArray("POST"));
        QVERIFY(server.last().body.isEmpty());
        QCOMPARE(server.last().query.queryItemValue("mobile"), QString("13800000001"));

        QVERIFY(await(client.put(QStringLiteral("/f"))).value);
        QCOMPARE(server.last().method, QByteArray("PUT"));
    }

    // Uploads 256 * 1024 = 262144 bytes and follows the progress reports. The total must exceed
    // that size, since it also counts the part headers, the boundaries and the annexType field.
    void multipartUploadReportsProgress() {
        CraftedServer server;
        server.replyJson("/file-service/file/upload", R"({"code":200,"data":{"id":"f1"}})");
        FileClient client(server.baseUrl());
        QFile file(m_dir.filePath("proof.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(256 * 1024, 'x'));
        file.close();

        auto future = client.upload(QStringLiteral("/file-service/file/upload"), file.fileName(),
                                    {{"annexType", "3"}});
        QObject context;
        qint64 lastSent = 0, lastTotal = 0;
        // Progress must not run backwards. QVERIFY returns from the lambda alone, so a failure
        // here is recorded while the upload goes on.
        future.onProgress(&context, [&](qint64 sent, qint64 total) {
            QVERIFY(sent >= lastSent);
            lastSent = sent;
            lastTotal = total;
        });
        const auto out = await(future);
        QVERIFY(out.value);
        QCOMPARE(JsonText::dump((*out.value)["id"]), QByteArray(R"("f1")"));
        QVERIFY(lastTotal > 256 * 1024);
        QCOMPARE(lastSent, lastTotal);
        QVERIFY(server.last().body.contains(R"(name="file"; filename="proof.txt")"));
        QVERIFY(server.last().body.contains(R"(name="annexType")"));

        // A file that does not exist still yields a future, which ends in an error of kind
        // notHttp, as no HTTP answer was involved.
        const auto vanished = await(
            client.upload(QStringLiteral("/file-service/file/upload"), m_dir.filePath("gone.txt")));
        QVERIFY(vanished.error);
        QCOMPARE(vanished.error->kind, AppError::Kind::notHttp);
    }

    // The page closes while its request is in flight: the transfer stops, as the server sees
    // it, and nothing reaches the page.
    void closedPageCancelsItsRequest() {
        // A bare socket server is used because the test has to hold the request open and watch the
        // connection itself drop.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QPointer<QTcpSocket> held;
        QByteArray received;
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            held = server.nextPendingConnection();  // read, never answered
            connect(held, &QTcpSocket::readyRead, held, [&] { received += held->readAll(); });
        });
        ApiClient client(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));

        bool reachedPage = false;
        auto* page = new BaseModel;
        client.get(QStringLiteral("/slow"))
            .map([](const Json& v) { return v; })
            .then(
                page, [&](const Json&) { reachedPage = true; },
                [&](const AppError&) { reachedPage = true; });
        // The request must have arrived before the page is deleted, or there would be no running
        // transfer to stop. Both handlers set reachedPage, so a cancellation reported as an error
        // would be caught too.
        QTRY_VERIFY_WITH_TIMEOUT(received.contains("GET /slow"), scaledMs(5000));
        QCOMPARE(held->state(), QAbstractSocket::ConnectedState);
        // The spy is set up before the deletion so that it can't miss the disconnect. The
        // cancellation has to travel from the page back through the map step to the transfer.
        QSignalSpy gone(held.data(), &QTcpSocket::disconnected);
        delete page;
        QVERIFY(gone.wait(scaledMs(5000)));
        QVERIFY(!reachedPage);
    }

    // A flat sequence: the second step starts from the first's value; closing the page while
    // the second runs cancels that step; a step that throws is the sequence's failure.
    void sequencesChainAndCancel() {
        Promise<int> first;
        Promise<QString> second;
        bool secondCancelled = false;
        second.onCancel([&] { secondCancelled = true; });
        int askedWith = 0;
        auto* page = new QObject;
        bool heard = false;
        first.future()
            .andThen([&](int v) {
                askedWith = v;
                return second.future();
            })
            .then(page, [&](const QString&) { heard = true; });
        // Resolving runs the second step at once, without an event loop, so askedWith can be
        // checked on the next line. Deleting the page cancels just as directly, and the late
        // resolve must then be harmless.
        first.resolve(7);
        QCOMPARE(askedWith, 7);
        delete page;
        QVERIFY(secondCancelled);
        second.resolve("late");
        QVERIFY(!heard);

        Promise<int> start;
        // The return type is spelled out because the body just throws; it would otherwise be
        // deduced as void, and andThen needs a Future.
        const auto failing =
            start.future().andThen([](int) -> Future<int> { throw JsonReadError("bad record"); });
        start.resolve(1);
        const auto out = await(failing);
        QVERIFY(out.error);
        QCOMPARE(out.error->inner, AppError::Inner::unreadable);
        QCOMPARE(MyToast::errorText(&*out.error, "fallback"), QString("数据格式错误"));
        QVERIFY(out.error->toString().contains("bad record"));
    }

    // Two pages wait for one request: it runs on until the last of them goes.
    void requestRunsWhileSomeoneWaits() {
        Promise<int> work;
        bool cancelled = false;
        work.onCancel([&] { cancelled = true; });
        auto* first = new QObject;
        auto* second = new QObject;
        int heard = 0;
        work.future().then(first, [&](int) { ++heard; });
        work.future().map([](int v) { return v + 1; }).then(second, [&](int) { ++heard; });
        delete first;
        QVERIFY(!cancelled);
        work.resolve(1);
        // One, not two: the handler of the deleted page is skipped, and just the second one runs.
        QCOMPARE(heard, 1);
        delete second;
        QVERIFY(!cancelled);  // finished work is not cancelled afterwards
    }
};

// The guiless main provides a QCoreApplication, whose event loop is enough for the network. The
// moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
