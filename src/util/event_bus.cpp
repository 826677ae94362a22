#include "util/event_bus.h"

#include <algorithm>

EventBus& EventBus::instance() {
    static EventBus bus;
    return bus;
}

void EventBus::addListener(const QString& name, QObject* context, Listener listener) {
    auto& entries = m_listeners[name];
    std::erase_if(entries,
                  [context](const Entry& e) { return !e.context || e.context == context; });
    entries.push_back({context, std::make_shared<Listener>(std::move(listener))});
}

void EventBus::removeListener(const QString& name, QObject* context) {
    auto it = m_listeners.find(name);
    if (it == m_listeners.end()) return;
    std::erase_if(*it, [context](const Entry& e) { return !e.context || e.context == context; });
    if (it->empty()) m_listeners.erase(it);
}

void EventBus::commit(const QString& name, const std::optional<QString>& text) {
    // A listener may add or remove listeners while it runs: the ones of this moment are
    // called, each only while it is still registered and its context lives.
    const std::vector<Entry> now = m_listeners.value(name);
    for (const Entry& e : now) {
        if (!e.context) continue;
        const auto& current = m_listeners.value(name);
        const bool registered = std::any_of(current.begin(), current.end(), [&](const Entry& c) {
            return c.listener == e.listener;
        });
        if (registered) (*e.listener)(text);
    }
}
