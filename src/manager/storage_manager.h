#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/json.h"

class QSettings;

// The preference store: an INI file in the application's config location, readable by
// its owner only. Reads come from memory; every write is flushed at once.
class StorageManager {
public:
    // Opens the store once, however many callers race here.
    static StorageManager& init();
    static bool isOpen();
    // Tests use a file of their own; closes any store that is open.
    static void initAt(const QString& filePath);
    static QString filePath();

    static bool putString(const QString& key, const QString& text);
    static QString getString(const QString& key);
    static bool putBool(const QString& key, bool value);
    static bool getBool(const QString& key, bool defValue = false);
    static bool putObject(const QString& key, const Json& object);
    static std::optional<Json> getObject(const QString& key);
    static bool putObjectList(const QString& key, const QList<Json>& list);
    static std::optional<QList<Json>> getObjectList(const QString& key);
    static bool putStringList(const QString& key, const QStringList& list);
    static std::optional<QStringList> getStringList(const QString& key);
    static bool remove(const QString& key);

private:
    StorageManager() = default;
    static bool write(const QString& key, const QVariant* value);
    static QSettings* settings();
};
