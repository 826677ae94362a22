// How long the interface thread works for one page of 100 notices, from the reply being read
// to the rows being in the list model. A loopback server on its own thread answers every
// request with the same realistic page; the interface thread's own CPU time is measured
// (CLOCK_THREAD_CPUTIME_ID), so the server and Qt's network thread do not count.
//
//   scripts/bench page_decode [pages]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "model/entity/message_info.h"
#include "net/api/base_http.h"
#include "net/api/json_transform_util.h"
#include "net/service/message_service.h"
#include "view_model/base/item_list_model.h"

namespace {

qint64 threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// One page as the platform sends it: 100 notices with a JSON-text content, as in the demo data.
QByteArray pageBody() {
    Json rows = Json::array();
    for (int i = 0; i < 100; ++i) {
        Json content = {
            {"申请人", "何婷" + std::to_string(i)},
            {"申请机构", "岚川市江北区人民调解委员会"},
            {"案件编号", "LC-2024-" + std::to_string(100000 + i)},
            {"extras", {{"companyId", "10001"}, {"applyId", std::to_string(9000 + i)}}}};
        rows.push_back({{"id", std::to_string(50000 + i)},
                        {"businessRecordId", std::to_string(70000 + i)},
                        {"type", "1"},
                        {"sendType", "2"},
                        {"senderId", "1"},
                        {"senderName", "系统"},
                        {"receiverId", "u-13800000001"},
                        {"receiverName", "周明远"},
                        {"readFlag", i % 3 == 0 ? "0" : "1"},
                        {"handleFlag", "0"},
                        {"modifyTime", "2024-06-11 16:20:00"},
                        {"title", "新的入驻申请"},
                        {"command", "1020202"},
                        {"createTime", "2024-06-11 16:20:00"},
                        {"content", content.dump()}});
    }
    Json envelope = {
        {"code", 200}, {"msg", "success"}, {"data", {{"content", rows}, {"totalElements", 100}}}};
    return QByteArray::fromStdString(envelope.dump());
}

// Answers every request on a kept-alive connection with the page.
class PageServer : public QTcpServer {
public:
    explicit PageServer(QByteArray body) {
        m_reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

protected:
    void incomingConnection(qintptr handle) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // One request: headers, then the declared body.
            while (true) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0) return;
                qsizetype length = 0;
                const qsizetype at = buffer->toLower().indexOf("content-length:");
                if (at >= 0 && at < end)
                    length = buffer->mid(at + 15, buffer->indexOf("\r\n", at) - at - 15)
                                 .trimmed()
                                 .toLongLong();
                if (buffer->size() < end + 4 + length) return;
                buffer->remove(0, end + 4 + length);
                socket->write(m_reply);
            }
        });
    }

private:
    QByteArray m_reply;
};

// The earlier client: the tree copied on the interface thread (decoded body to response,
// envelope data, the future's value, the page's rows), then every record read there too.
QList<MessageInfo> earlierWay(const Json& data) {
    Json response = data;
    Json envelopeData = response;
    Json futureValue = envelopeData;
    QList<MessageInfo> out;
    for (const Json& item : JsonTransformUtil::transformListFromContent(futureValue))
        out.append(MessageInfo::fromJson(item));
    return out;
}

struct Figures {
    QList<double> cpuUs;
    double wallMs = 0;
};

template <typename Load>
Figures measure(int pages, Load load) {
    RecordListModel<MessageInfo> rows;
    Figures f;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < pages; ++i) {
        QEventLoop loop;
        QObject context;
        qint64 cpu = 0;
        const qint64 start = threadCpuNs();
        load().then(
            &context,
            [&](const QList<MessageInfo>& page) {
                rows.append(page);
                cpu = threadCpuNs() - start;
                loop.quit();
            },
            [&](const AppError& e) {
                std::fprintf(stderr, "request failed: %s\n", qPrintable(e.toString()));
                loop.quit();
            });
        loop.exec();
        f.cpuUs << double(cpu) / 1000.0;
    }
    f.wallMs = double(wall.elapsed());
    return f;
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kestrelmed.*.debug=false"));
    const int pages = argc > 1 ? std::max(10, atoi(argv[1])) : 200;

    QThread serverThread;
    auto* server = new PageServer(pageBody());
    server->moveToThread(&serverThread);
    serverThread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        server,
        [&] {
            server->listen(QHostAddress::LocalHost);
            port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);

    ApiClient client(QStringLiteral("http://127.0.0.1:%1/api").arg(port));
    MessageService service(&client);
    const QString path = QStringLiteral("/msg-service/msgRecord/findPage");

    // Warm-up: connections, first-use costs.
    measure(10, [&] { return service.getMessages(1, 100); });

    const Figures before = measure(pages, [&] {
        return client.post(path, MessageService::pageBody(1, 100)).map(&earlierWay);
    });
    const Figures after = measure(pages, [&] { return service.getMessages(1, 100); });

    std::printf("interface-thread CPU per 100-notice page, median of %d pages (loopback server):\n",
                pages);
    std::printf(
        "  before (tree copied and records read on the interface thread): %8.1f us  (%.1f ms wall "
        "total)\n",
        median(before.cpuUs), before.wallMs);
    std::printf(
        "  now    (records read on the worker, result moved over):          %8.1f us  (%.1f ms "
        "wall total)\n",
        median(after.cpuUs), after.wallMs);

    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
