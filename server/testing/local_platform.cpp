/*
 * Runs the server as a child process for tests and drives it over HTTP. The constructor only
 * assembles the arguments; start() launches the process and learns the port from its standard
 * output, and the URLs and test-control calls depend on that port. The test-control helpers go
 * through control(), which blocks in a local event loop and yields the "data" of a successful
 * answer or nothing. Each helper turns that nothing into its own failure value.
 */
#include "local_platform.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include "test_timing.h"

// Port 0 lets the system pick a free port, which start() then reads back. The database lies in the
// temporary directory, so instances do not share one.
LocalPlatform::LocalPlatform(QStringList extraArguments) {
    m_arguments = {QStringLiteral("--port"),
                   QStringLiteral("0"),
                   QStringLiteral("--db"),
                   databasePath(),
                   QStringLiteral("--reset"),
                   QStringLiteral("--test-control"),
                   QStringLiteral("--fixed-sms-code"),
                   QString::fromLatin1(kFixedSmsCode)};
    // Extras come after the defaults.
    m_arguments += extraArguments;
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // start() waits with waitForReadyRead(), which watches the current read channel, so this must
    // be standard output, where the address is expected.
    m_process.setReadChannel(QProcess::StandardOutput);
    m_process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] {
        // The server's warnings belong in the test log.
        const QByteArray log = m_process.readAllStandardError();
        m_errors += log;
        fputs(log.constData(), stderr);
    });
}

LocalPlatform::~LocalPlatform() {
    stop();
}

QStringList LocalPlatform::arguments() const {
    return m_arguments;
}

QString LocalPlatform::databasePath() const {
    return m_dir.filePath(QStringLiteral("platform.sqlite"));
}

// The timeout applies twice, once to launching the process and once to waiting for the address, so
// a call with 15000 may take up to about 30 seconds.
bool LocalPlatform::start(int timeoutMs) {
    if (!m_dir.isValid()) return false;
    m_process.start(QStringLiteral(KESTRELMED_SERVER_EXECUTABLE), m_arguments);
    if (!m_process.waitForStarted(timeoutMs)) return false;
    static const QRegularExpression listening(
        QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Output is collected before the process state is tested, so what a process printed just
        // before exiting is still examined.
        m_output += m_process.readAllStandardOutput();
        const auto m = listening.match(QString::fromUtf8(m_output));
        if (m.hasMatch()) {
            m_port = quint16(m.captured(1).toUInt());
            // Connected only now because the loop above reads the channel itself. From here on,
            // output is gathered whenever the process signals it.
            QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                             [this] { m_output += m_process.readAllStandardOutput(); });
            return true;
        }
        if (m_process.state() != QProcess::Running) break;
        // Wakes on new output or at the deadline; the minimum of 1 ms keeps the argument positive
        // when no time is left.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    // Reached on timeout or early exit; a server that runs but never gave its address must not be
    // left behind.
    stop();
    return false;
}

// Does nothing when the process is not running, so the destructor may follow an explicit stop().
// kill() gives the server no chance to shut down in order.
void LocalPlatform::stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(scaledMs(5000));
}

// Meaningful only after start() has returned true; before that the port is 0.
QString LocalPlatform::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

QString LocalPlatform::socketUrl() const {
    return QStringLiteral("ws://127.0.0.1:%1/api/web-socket/ws").arg(m_port);
}

QString LocalPlatform::demoPhone() {
    return QStringLiteral("13800000001");
}

QString LocalPlatform::otherOrganisationPhone() {
    return QStringLiteral("13800000006");
}

// The local event loop also delivers other events of the calling thread, so a test's own slots may
// run before this returns. pathAndQuery goes into the URL as given, so callers encode the query
// values. For GET the body argument is ignored.
std::optional<QJsonValue> LocalPlatform::control(const QByteArray& method,
                                                 const QString& pathAndQuery,
                                                 const QJsonObject& body) {
    if (!isRunning()) return std::nullopt;
    QNetworkAccessManager nam;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1/test-control/").arg(m_port) + pathAndQuery));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = nam.sendCustomRequest(
        request, method,
        method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait if no answer comes. With the loop as context, the timer cannot fire into it
    // after this function has returned.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // The loop ended by the timer and not by the reply.
    if (!reply->isFinished()) {
        reply->abort();
        reply->deleteLater();
        return std::nullopt;
    }
    const auto doc = QJsonDocument::fromJson(reply->readAll());
    reply->deleteLater();
    // Success is judged by the envelope's code, not the HTTP status. A failed connection or an
    // answer that is not JSON gives an empty object, whose code reads as 0, and so counts as
    // failure.
    if (doc.object().value(QStringLiteral("code")).toInt() != 200) return std::nullopt;
    // An envelope without "data" still gives an engaged optional holding an undefined value, which
    // is why helpers that need no data test has_value().
    return doc.object().value(QStringLiteral("data"));
}

// An empty string can mean a failed request as well as an answer without a code.
QString LocalPlatform::lastSmsCode(const QString& phone, const QString& purpose) {
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("mobile"), phone);
    if (!purpose.isEmpty()) q.addQueryItem(QStringLiteral("purpose"), purpose);
    const auto data = control("GET", QStringLiteral("sms?") + q.toString(QUrl::FullyEncoded));
    return data ? data->toObject().value(QStringLiteral("code")).toString() : QString();
}

// Addresses one identity, while pushCommandToUser() posts to the same path with a userId. An
// answer without a "delivered" number gives 0, only a failed request -1.
int LocalPlatform::pushCommand(const QString& identity, const QString& command) {
    const auto data =
        control("POST", QStringLiteral("push"),
                {{QStringLiteral("identity"), identity}, {QStringLiteral("command"), command}});
    return data ? data->toObject().value(QStringLiteral("delivered")).toInt() : -1;
}

int LocalPlatform::pushCommandToUser(const QString& userId, const QString& command) {
    const auto data =
        control("POST", QStringLiteral("push"),
                {{QStringLiteral("userId"), userId}, {QStringLiteral("command"), command}});
    return data ? data->toObject().value(QStringLiteral("delivered")).toInt() : -1;
}

// The shift travels in the query and may be negative: -60 requests "clock?seconds=-60".
bool LocalPlatform::shiftClock(qint64 seconds) {
    return control("POST", QStringLiteral("clock?seconds=%1").arg(seconds)).has_value();
}

// A failed request gives an empty list, the same as no subscriptions; check isRunning() where the
// difference matters.
QStringList LocalPlatform::subscribedIdentities() {
    QStringList out;
    if (const auto data = control("GET", QStringLiteral("connections")))
        for (const auto& v : data->toObject().value(QStringLiteral("identities")).toArray())
            out << v.toString();
    return out;
}

// The content is nested as a JSON object, not as text, and is sent as an empty object when
// omitted.
bool LocalPlatform::postNotice(const QString& userId, const QString& command, const QString& title,
                               const QJsonObject& content) {
    return control("POST", QStringLiteral("notice"),
                   {{QStringLiteral("userId"), userId},
                    {QStringLiteral("command"), command},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("content"), content}})
        .has_value();
}

bool LocalPlatform::reset() {
    return control("POST", QStringLiteral("reset")).has_value();
}

// The status is sent as a string, and the explanation is included even when empty. True means that
// the server answered with code 200.
bool LocalPlatform::decideReview(const QString& reviewId, const QString& reviewStatus,
                                 const QString& reviewExplain) {
    return control("POST", QStringLiteral("review"),
                   {{QStringLiteral("id"), reviewId},
                    {QStringLiteral("reviewStatus"), reviewStatus},
                    {QStringLiteral("reviewExplain"), reviewExplain}})
        .has_value();
}
