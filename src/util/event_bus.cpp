#include "util/event_bus.h"

EventBus& EventBus::instance() {
    static EventBus bus;
    return bus;
}

void EventBus::addListener(const QString& name, Listener listener) {
    m_listeners.insert(name, std::move(listener));
}

void EventBus::removeListener(const QString& name) {
    m_listeners.remove(name);
}

void EventBus::commit(const QString& name, const std::optional<QString>& text) {
    // Copy first: a listener may replace itself while it runs.
    const Listener listener = m_listeners.value(name);
    if (listener) listener(text);
}
