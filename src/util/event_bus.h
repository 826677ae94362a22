#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// Application-wide events: one listener per name; a later listener replaces the earlier one.
class EventBus {
public:
    using Listener = std::function<void(const std::optional<QString>& text)>;

    static inline const QString kLogout = QStringLiteral("Logout");
    static inline const QString kAmountChanged = QStringLiteral("amountChanged");

    static EventBus& instance();

    void addListener(const QString& name, Listener listener);
    void removeListener(const QString& name);
    void commit(const QString& name, const std::optional<QString>& text = std::nullopt);

private:
    QHash<QString, Listener> m_listeners;
};
