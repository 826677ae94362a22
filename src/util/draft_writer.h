#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "core/json.h"

// Writes a form's draft (DraftStore) while the user types, without making typing wait for the
// disk: at most once per interval (a first change at once, the changes after it together at
// the end of the interval), always the form's latest state, on a worker thread that keeps the
// order of writes and removals. A write replaces the file whole, so a process killed at any
// moment leaves the previous draft or the new one.
class DraftWriter : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{500};

    struct Draft {
        QString userId;
        QString key;
        Json content;
    };
    // The form's state as a draft; none when there is nothing to write now (a form being
    // filled by the program, or already sent).
    using Snapshot = std::function<std::optional<Draft>()>;

    explicit DraftWriter(Snapshot snapshot, QObject* parent = nullptr);
    // Does not take a last snapshot: the form is half destroyed by then. Forms flush().
    ~DraftWriter() override;

    // The form changed.
    void changed();
    // A change still waiting is written now, and the disk has it when this returns (the form
    // closes).
    void flush();
    // A change still waiting is forgotten (its draft is about to be removed).
    void dropPending() { m_pending = false; }
    // Removes the draft, after every write already on its way (a submission, a discarded draft);
    // a change still waiting is dropped.
    static void remove(const QString& userId, const QString& key);
    // The draft with everything typed so far in every open form, once it is on disk.
    static std::optional<Json> load(const QString& userId, const QString& key);
    // Every write and removal asked for so far is on disk.
    static void waitForDisk();

    // Writes started by this writer, and whether a change waits for the next; for tests.
    int writes() const { return m_writes; }
    bool hasPending() const { return m_pending; }

signals:
    // A write of this writer reached the disk.
    void written();

private:
    void write();

    Snapshot m_snapshot;
    QTimer m_timer;
    bool m_pending = false;
    int m_writes = 0;
};
