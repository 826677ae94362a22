/*
 * Maps a user id and a form key to one JSON file and saves, loads or removes it. Every operation
 * gets its path from pathFor, which builds on folderFor, so an empty path means there is no user
 * or no data location and the operation fails early. No state is kept between calls.
 */
#include "util/draft_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Ids come from the server: they name files only through a hash.
QString safeName(const QString& text) {
    // 32 of the 64 hex digits, or 128 bits; hex digits alone cannot form a separator or "..".
    // Changing this loses sight of drafts already saved.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QString pathFor(const QString& userId, const QString& key) {
    const QString folder = DraftStore::folderFor(userId);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + safeName(key) + ".json";
}

bool ensureFolder(const QString& folder) {
    QDir dir;
    if (!dir.mkpath(folder)) return false;
    // Both levels are the user's own.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(QFileInfo(folder).path(), ownerOnly);
    return QFile::setPermissions(folder, ownerOnly);
}
}  // namespace

namespace DraftStore {

QString folderFor(const QString& userId) {
    if (userId.isEmpty()) return {};
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty()) return {};
    return base + QStringLiteral("/drafts/") + safeName(userId);
}

bool save(const QString& userId, const QString& key, const Json& draft) {
    const QString path = pathFor(userId, key);
    if (path.isEmpty() || !ensureFolder(QFileInfo(path).path())) return false;
    // QSaveFile writes to a temporary file that replaces the draft in commit(), which also fails
    // if the write before it failed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Set before the content is written, so the text never sits in a file with wider permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(JsonText::dump(draft));
    return file.commit();
}

std::optional<Json> load(const QString& userId, const QString& key) {
    const QString path = pathFor(userId, key);
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    auto json = JsonText::parse(file.readAll());
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

bool remove(const QString& userId, const QString& key) {
    const QString path = pathFor(userId, key);
    // Also false when there was no draft to remove.
    return !path.isEmpty() && QFile::remove(path);
}

}  // namespace DraftStore
