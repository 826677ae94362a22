#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// Extensions offered when picking, each with the leading dot.
inline const QStringList kImageExtensions = {QStringLiteral(".jpg"), QStringLiteral(".png"),
                                             QStringLiteral(".jpeg")};
inline const QStringList kFileExtensions = {QStringLiteral(".jpg"), QStringLiteral(".png"),
                                            QStringLiteral(".jpeg"), QStringLiteral(".pdf")};
inline const QStringList kAllFileExtensions = {
    QStringLiteral(".jpg"), QStringLiteral(".png"), QStringLiteral(".jpeg"), QStringLiteral(".pdf"),
    QStringLiteral(".rar"), QStringLiteral(".zip"), QStringLiteral(".mp3"),  QStringLiteral(".mp4"),
    QStringLiteral(".m4a"), QStringLiteral(".MP3"), QStringLiteral(".MP4"),  QStringLiteral(".wav"),
    QStringLiteral(".avi"), QStringLiteral(".MOV"), QStringLiteral(".mov")};

namespace FileUtil {

// The text after the last "."; "pdf" when there is none or the only one leads the name.
QString fileExtension(const QString& name);
// "1.50K": divided by 1024 while above 1024, two decimals, units B K M G.
QString renderSize(qint64 bytes);

// The application's own folder inside the system temporary location (created on demand,
// owner-only). Cache size and cache clearing work on this folder only, never on the whole
// system temporary location that other programs share.
QString appTempDir();
// Total size of the files below dir (links are not followed), formatted by renderSize.
QString loadCacheFormatSize(const QString& dir = appTempDir());
// Deletes dir's contents (entries directly inside a folder whose path ends in "Library" are
// kept); ignores every failure.
bool clearCache(const QString& dir = appTempDir());

// The application's private folder for files made from the user's documents (cropped
// identity photos): in the user's own data location, never the shared temporary one, and
// owner-only (0700, set on every call). Empty when it cannot be made.
QString privateDir();
// Creates and opens for writing a new file in privateDir named stem + suffix (or
// stem_1 + suffix, ... when taken), owner-only (0600) from its creation on. False on failure.
bool createPrivateFile(QFile& file, const QString& stem, const QString& suffix);
// Removes path only when it lies directly in privateDir: files the user picked are never
// touched.
void removePrivateFile(const QString& path);
// Removes everything left in privateDir (abandoned by a run that ended early).
void clearPrivateDir();

// The picture of an upload tile by the end of the local path: an asset URL, or the local
// image itself for pictures.
QString fileTypeIcon(const QString& localPath);

// What the previewer shows for a stored file's suffix (compared exactly).
enum class PreviewKind { pdf, word, text, image, audio, mp4, mov, avi, rar, zip, unknown };
PreviewKind previewKind(const QString& suffix);
// The asset URL of the icon kinds (audio to unknown); empty for the others.
QString previewIcon(PreviewKind kind);
// "jpg", "png" or "jpeg": shown as a picture loaded by address.
bool isPictureSuffix(const QString& suffix);

}  // namespace FileUtil
