#include "ui/pages/root/tab_model.h"

#include <QPointer>

namespace {
QPointer<TabModel> g_current;
}

TabModel::TabModel(QObject* parent) : QObject(parent) { g_current = this; }

TabModel::~TabModel() { dispose(); }

TabModel* TabModel::current() { return g_current.data(); }

int TabModel::addPageChangedListener(Listener listener) {
    if (!listener) return 0;
    const int id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void TabModel::removePageChangedListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void TabModel::changeSelectPage(int index) {
    m_selectedIndex = index;
    emit selectedIndexChanged();
    // Copy: a listener may remove itself while it runs.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners) listener(index);
    emit pageChanged(index);
    if (m_callback) m_callback(index);
}

void TabModel::selectTab(int index) {
    changeSelectPage(index);
    if (index >= 0 && index <= 2) emit organisationsReloadRequested();
}

void TabModel::showCasePage(const QString& status) {
    m_initCaseStatus = status;
    changeSelectPage(kCaseTab);
}

QString TabModel::getInitCaseStatus() {
    const QString status = m_initCaseStatus;
    m_initCaseStatus.clear();
    return status;
}

void TabModel::dispose() {
    m_listeners.clear();
    m_callback = nullptr;
}
