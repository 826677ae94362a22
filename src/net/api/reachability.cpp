/*
 * Keeps one flag for lost contact, so that restored() is emitted once per outage, however many
 * requests failed or answers follow.
 */
#include "net/api/reachability.h"

#include <QJSEngine>

Reachability& Reachability::instance() {
    static Reachability* reachability = new Reachability;
    return *reachability;
}

Reachability* Reachability::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could take ownership and delete an object that C++ code still
    // refers to.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Reachability::answered() {
    if (!m_lost) return;
    // Cleared before the signal, so a slot that reports a new failure is not overwritten.
    m_lost = false;
    emit restored();
}

void Reachability::unanswered() {
    m_lost = true;
}
