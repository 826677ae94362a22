#include "util/draft_writer.h"

#include <QThreadPool>
#include <QtConcurrent>

#include "util/draft_store.h"

namespace {
// The writers of the forms open now (interface thread only).
QList<DraftWriter*>& openWriters() {
    static QList<DraftWriter*> writers;
    return writers;
}

// One thread: writes and removals reach the disk in the order they were asked for.
QThreadPool& diskThread() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}
}  // namespace

DraftWriter::DraftWriter(Snapshot snapshot, QObject* parent)
    : QObject(parent), m_snapshot(std::move(snapshot)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_pending) write();
    });
    openWriters().append(this);
}

DraftWriter::~DraftWriter() {
    openWriters().removeOne(this);
}

void DraftWriter::changed() {
    if (m_timer.isActive()) {
        m_pending = true;
        return;
    }
    write();
}

void DraftWriter::flush() {
    if (m_pending) write();
    m_timer.stop();
    waitForDisk();
}

void DraftWriter::write() {
    m_pending = false;
    m_timer.start();  // the interval before the next write
    auto draft = m_snapshot ? m_snapshot() : std::nullopt;
    if (!draft) return;
    ++m_writes;
    QtConcurrent::run(&diskThread(), [d = std::move(*draft)] {
        return DraftStore::save(d.userId, d.key, d.content);
    }).then(this, [this](bool) { emit written(); });
}

void DraftWriter::remove(const QString& userId, const QString& key) {
    waitForDisk();
    DraftStore::remove(userId, key);
}

std::optional<Json> DraftWriter::load(const QString& userId, const QString& key) {
    // What another open form has typed counts too.
    for (DraftWriter* w : openWriters())
        if (w->m_pending) w->write();
    waitForDisk();
    return DraftStore::load(userId, key);
}

void DraftWriter::waitForDisk() {
    diskThread().waitForDone();
}
