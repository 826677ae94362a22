#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Application-wide events, each with any number of listeners. A listener belongs to a context
// object: it is never called once its context is gone, and a context has at most one listener
// per name (adding again replaces its own, so a page started twice hears an event once).
class EventBus {
public:
    using Listener = std::function<void(const std::optional<QString>& text)>;

    static inline const QString kLogout = QStringLiteral("Logout");
    static inline const QString kAmountChanged = QStringLiteral("amountChanged");

    static EventBus& instance();

    void addListener(const QString& name, QObject* context, Listener listener);
    void removeListener(const QString& name, QObject* context);
    // Calls every listener of name in the order they were added.
    void commit(const QString& name, const std::optional<QString>& text = std::nullopt);

private:
    struct Entry {
        QPointer<QObject> context;
        std::shared_ptr<Listener> listener;
    };
    QHash<QString, std::vector<Entry>> m_listeners;
};
