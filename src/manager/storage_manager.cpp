/*
 * Keeps preferences in one INI file through a single shared QSettings object. init or initAt has
 * to open it first: until then reads give empty values or the caller's default, and writes return
 * false. Every change passes through write, which flushes it and reports the outcome. JSON objects
 * are stored as text and parsed again on each read.
 */
#include "manager/storage_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <mutex>

#include "util/log.h"

namespace {
std::mutex g_openLock;
QSettings* g_settings = nullptr;

void restrictToOwner(const QString& path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QSettings* openAt(const QString& path) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    // The execute right is needed on Unix for the owner to enter the directory and reach the file.
    QFile::setPermissions(info.absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Create the file with owner-only rights before QSettings first writes it, so no
    // other user can ever read a token from it.
    if (!info.exists()) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.close();
    }
    // Runs for an existing file too, so wider rights left on it are narrowed at each opening.
    restrictToOwner(path);
    auto* settings = new QSettings(path, QSettings::IniFormat);
    qCDebug(lcStorage) << "preference store opened at" << path;
    return settings;
}
}  // namespace

StorageManager& StorageManager::init() {
    static StorageManager manager;
    std::lock_guard lock(g_openLock);
    // Tested under the lock, so of several callers only the first opens the file. A store already
    // opened by initAt is kept; after initAt with an empty path, the default file is opened here.
    if (!g_settings) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        g_settings = openAt(dir + QStringLiteral("/preferences.ini"));
    }
    return manager;
}

bool StorageManager::isOpen() {
    return g_settings != nullptr;
}

void StorageManager::initAt(const QString& filePath) {
    std::lock_guard lock(g_openLock);
    // The old QSettings object dies here, so no pointer obtained from settings() may be kept or
    // used across this call.
    delete g_settings;
    g_settings = filePath.isEmpty() ? nullptr : openAt(filePath);
}

QString StorageManager::filePath() {
    return g_settings ? g_settings->fileName() : QString();
}

QSettings* StorageManager::settings() {
    return g_settings;
}

// A null value means the key is to be removed, which lets remove share the flush and the error
// check with the put functions.
bool StorageManager::write(const QString& key, const QVariant* value) {
    QSettings* s = settings();
    if (!s) return false;
    if (value)
        s->setValue(key, *value);
    else
        s->remove(key);
    // setValue and remove change only memory. The sync has to come before status() is read, or an
    // error in writing the file would go unnoticed.
    s->sync();
    // sync may put a new file in place of the old one, so the owner-only rights are set again
    // after each write.
    restrictToOwner(s->fileName());
    if (s->status() != QSettings::NoError) {
        qCWarning(lcStorage) << "write failed for key" << key;
        return false;
    }
    return true;
}

bool StorageManager::putString(const QString& key, const QString& text) {
    const QVariant v(text);
    return write(key, &v);
}

QString StorageManager::getString(const QString& key) {
    QSettings* s = settings();
    return s ? s->value(key).toString() : QString();
}

bool StorageManager::putBool(const QString& key, bool value) {
    const QVariant v(value);
    return write(key, &v);
}

bool StorageManager::getBool(const QString& key, bool defValue) {
    QSettings* s = settings();
    // contains tells a stored false from a missing key; only the missing key takes the caller's
    // default.
    if (!s || !s->contains(key)) return defValue;
    return s->value(key).toBool();
}

bool StorageManager::putObject(const QString& key, const Json& object) {
    return putString(key, JsonText::dumpText(object));
}

std::optional<Json> StorageManager::getObject(const QString& key) {
    const QString text = getString(key);
    if (text.isEmpty()) return std::nullopt;
    auto value = JsonText::parse(text.toUtf8());
    // Text that does not parse, or parses to something else such as [1], reads like a missing key,
    // so callers have one failure case to handle.
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

bool StorageManager::putStringList(const QString& key, const QStringList& list) {
    const QVariant v(list);
    return write(key, &v);
}

std::optional<QStringList> StorageManager::getStringList(const QString& key) {
    QSettings* s = settings();
    if (!s || !s->contains(key)) return std::nullopt;
    return s->value(key).toStringList();
}

bool StorageManager::putObjectList(const QString& key, const QList<Json>& list) {
    QStringList texts;
    texts.reserve(list.size());
    for (const Json& item : list) texts.append(JsonText::dumpText(item));
    return putStringList(key, texts);
}

std::optional<QList<Json>> StorageManager::getObjectList(const QString& key) {
    const auto texts = getStringList(key);
    if (!texts) return std::nullopt;
    QList<Json> out;
    for (const QString& text : *texts) {
        auto value = JsonText::parse(text.toUtf8());
        // A bad entry is dropped and the others keep their order: three texts with one unreadable
        // give two objects. The result can thus be shorter than what was stored.
        if (value && value->is_object()) out.append(std::move(*value));
    }
    return out;
}

bool StorageManager::remove(const QString& key) {
    return write(key, nullptr);
}
