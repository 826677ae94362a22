// The case table at scale, in one run against the local platform started with
// "--generate-cases N" (default 10000):
//  1. the interface thread's own CPU time (CLOCK_THREAD_CPUTIME_ID) per load-more of a
//     100-row page, from loadMore() to the rows being in the model (median and 90th centile);
//  2. heap growth (glibc mallinfo2) over every row of the in-mediation list loaded page by
//     page, per row;
//  3. the time from a tap on a status tab to its first rows painted, in an offscreen window
//     with the real case tab (first visit of each tab, then a revisit that reloads).
//
//   scripts/bench case_list [cases]
#include <QtQml/qqmlextensionplugin.h>
#include <malloc.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "await.h"
#include "local_platform.h"
#include "manager/session.h"
#include "net/api/base_http.h"
#include "net/service/mediate_service.h"
#include "signed_in_session.h"
#include "ui/pages/case/external_mediation_list_model.h"
#include "view_model/company_select_model.h"

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

namespace {

qint64 threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qint64 heapBytes() {
    return qint64(mallinfo2().uordblks);
}

double centile(QList<double> v, double at) {
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    return v.at(std::min<qsizetype>(v.size() - 1, qsizetype(at * double(v.size()))));
}

bool waitIdle(ExternalMediationListModel& model) {
    return QTest::qWaitFor([&] { return !model.loading(); }, 60000);
}

QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kestrelmed.*.debug=false"));
    const int generated = argc > 1 ? std::max(0, atoi(argv[1])) : 10000;

    LocalPlatform platform({QStringLiteral("--generate-cases"), QString::number(generated)});
    if (!platform.start(120000)) {
        std::fprintf(stderr, "the local platform did not start\n%s\n",
                     qPrintable(platform.errorOutput()));
        return 1;
    }
    SignedInSession session(platform);
    if (!session.signIn()) {
        std::fprintf(stderr, "sign-in failed: %s\n", qPrintable(session.error()));
        return 1;
    }
    const Company company = Company::fromJson(Json{{"id", "10001"},
                                                   {"companyName", "岚川市江北区人民调解委员会"},
                                                   {"role", "0"},
                                                   {"businessType", "4.2"}});

    // 1 and 2: the in-mediation list, page by page.
    {
        MediateService service(&session.client());
        const qint64 heapBefore = heapBytes();
        auto* model = new ExternalMediationListModel(
            &service, [company] { return std::optional<Company>(company); });
        model->setStatus(CaseStatus::Doing);
        model->initData();
        if (!waitIdle(*model)) return 1;
        QList<double> cpuUs;
        QElapsedTimer wall;
        wall.start();
        while (model->refreshController()->footerState() ==
               RefreshController::FooterState::CanLoad) {
            const int before = model->rows()->rowCount();
            const qint64 start = threadCpuNs();
            model->loadMore();
            if (!waitIdle(*model)) return 1;
            const qint64 cpu = threadCpuNs() - start;
            if (model->rows()->rowCount() > before) cpuUs << double(cpu) / 1000.0;
        }
        const double wallMs = double(wall.elapsed());
        const int rows = model->rows()->rowCount();
        const qint64 heapAfter = heapBytes();
        std::printf("rows loaded: %d of %d (generated %d)\n", rows, model->totalCount(), generated);
        std::printf(
            "load-more, interface-thread CPU per 100-row page: median %.2f ms, p90 %.2f ms "
            "(%lld pages, %.0f ms wall in all)\n",
            centile(cpuUs, 0.5) / 1000.0, centile(cpuUs, 0.9) / 1000.0,
            static_cast<long long>(cpuUs.size()), wallMs);
        std::printf("heap growth: %.1f MB for %d rows, %.0f bytes per row\n",
                    double(heapAfter - heapBefore) / 1e6, rows,
                    rows ? double(heapAfter - heapBefore) / rows : 0.0);
        delete model;
    }

    // 3: the case tab in a window; a tap on a status tab until its first row is painted.
    await(CompanySelectModel::instance().preLoad());
    CompanySelectModel::instance().selectById(QStringLiteral("10001"));
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1400, 860);
    view.setSource(QUrl(QStringLiteral("qrc:/Kestrelmed/ui/pages/case/CasePage.qml")));
    if (!view.rootObject()) {
        std::fprintf(stderr, "the case tab did not load\n");
        return 1;
    }
    view.show();
    QQuickItem* page = view.rootObject();
    auto firstRowShown = [&](int tab) {
        QQuickItem* list = findItem(page, QStringLiteral("caseList%1").arg(tab));
        QQuickItem* row = findItem(list, QStringLiteral("caseRow0"));
        return row && row->isVisible() && list->isVisible();
    };
    if (!QTest::qWaitFor([&] { return firstRowShown(0); }, 30000)) return 1;
    auto tap = [&](int tab, const char* label) {
        // A revisit shows the old rows while page 1 comes again: wait for the reload.
        QQuickItem* list = findItem(page, QStringLiteral("caseList%1").arg(tab));
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(page, "selectTab", Q_ARG(QVariant, tab));
        if (list) {
            auto* model = list->property("listModel").value<ExternalMediationListModel*>();
            if (!QTest::qWaitFor([&] { return model && !model->loading(); }, 30000))
                std::fprintf(stderr, "%s: the reload did not finish\n", label);
        }
        if (!QTest::qWaitFor([&] { return firstRowShown(tab); }, 30000))
            std::fprintf(stderr, "%s: no rows\n", label);
        QSignalSpy swapped(&view, &QQuickWindow::frameSwapped);
        view.update();
        swapped.wait(5000);
        std::printf("tap on %s to first rows painted: %.1f ms\n", label,
                    double(t.nsecsElapsed()) / 1e6);
    };
    tap(1, "调解中 (first visit)");
    tap(2, "已完成 (first visit)");
    tap(3, "已回收 (first visit)");
    tap(1, "调解中 (again, reloads page 1)");
    return 0;
}
