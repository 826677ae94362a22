// What one page of the case list costs the local platform's single thread: the server is started
// with "--generate-cases N" (default 10000), the demo administrator asks for pages of 100 of the
// in-mediation list, and the server process's CPU time (utime + stime from /proc) over all
// requests is divided by their number. Rows: without a filter, and with filters that need the
// joined tables. Also the median wall time of one request as the client sees it.
//
//   scripts/bench server_pages [cases] [requests]
#include "api_probe.h"
#include "local_platform.h"
#include "test_platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

// utime + stime of a process, in milliseconds.
double processCpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which may hold spaces, closed by the last ')'.
    const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = f.value(11).toDouble() + f.value(12).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

QJsonObject page(int number, const QJsonObject& extra) {
    QJsonObject example{{"lawyerCoId", "10001"}, {"status", "1"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) example.insert(it.key(), it.value());
    return {{"pageNumber", number}, {"pageSize", 100}, {"searchExample", example}};
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int cases = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int requests = argc > 2 ? std::atoi(argv[2]) : 200;

    LocalPlatform platform({QStringLiteral("--generate-cases"), QString::number(cases)});
    if (!platform.start(120000)) {
        std::fprintf(stderr, "the platform did not start\n");
        return 1;
    }
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(platform.port());
    ApiProbe api(origin);
    api.token = signInAt(origin, LocalPlatform::demoPhone(), QStringLiteral("bench")).token;
    const QString path = QStringLiteral("/api/order-service/personMediate/findPageApp");

    const qint64 total =
        api.postJson(path, page(1, {})).data().toObject().value(u"totalElements").toInteger();
    std::printf("%d generated cases; %lld in mediation in 10001; %d requests a row\n", cases, total,
                requests);
    const int pages = int(std::max<qint64>(1, total / 100));

    const QList<std::pair<const char*, QJsonObject>> rows = {
        {"no filter", {}},
        {"mediator name (joins users)", {{"applierNameStr", "明远"}}},
        {"debtor name (joins debtors)", {{"debtorNameStr", "张"}}},
    };
    for (const auto& [name, extra] : rows) {
        for (int i = 0; i < 5; ++i) api.postJson(path, page(1 + i, extra));  // warm the cache
        QList<double> wall;
        const double before = processCpuMs(platform.processId());
        for (int i = 0; i < requests; ++i) {
            QElapsedTimer t;
            t.start();
            const auto r = api.postJson(path, page(1 + i % pages, extra));
            wall << double(t.nsecsElapsed()) / 1e6;
            if (r.code() != 200) {
                std::fprintf(stderr, "%s: %s\n", name, qPrintable(r.msg()));
                return 1;
            }
        }
        const double cpu = processCpuMs(platform.processId()) - before;
        std::sort(wall.begin(), wall.end());
        std::printf("%-30s server CPU per page %6.2f ms   wall median %6.2f ms\n", name,
                    cpu / requests, wall.at(wall.size() / 2));
    }
    return 0;
}
