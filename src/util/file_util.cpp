/*
 * Helpers around local files: naming and sizing them, keeping the temporary and private folders,
 * and choosing icons or preview kinds by suffix. Both clearCache and clearPrivateDir empty their
 * folder through clearIn, which leaves the folder itself in place. The private file functions all
 * ask privateDir for the folder and give up when it returns an empty path.
 */
#include "util/file_util.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {
QString asset(const char* name) {
    return QStringLiteral("qrc:/assets/images/") + QLatin1String(name);
}

// Case-sensitive, so callers list each spelling they accept.
bool endsWithAny(const QString& path, std::initializer_list<const char*> endings) {
    for (const char* e : endings)
        if (path.endsWith(QLatin1String(e))) return true;
    return false;
}

void clearIn(const QString& dirPath) {
    // cleanPath drops a trailing slash, so "x/Library/" counts as well.
    const bool keepChildren = QDir::cleanPath(dirPath).endsWith(QLatin1String("Library"));
    // Hidden and System bring in dot files and broken links, which a plain listing leaves out.
    const auto entries = QDir(dirPath).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                     QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // isDir() follows links. A link to a folder must count as a file here, so that the link is
        // removed and not the contents of its target.
        const bool isRealDir = entry.isDir() && !entry.isSymLink();
        if (keepChildren) {
            // The subfolder stays but is emptied, unless its own path ends in "Library" too.
            if (isRealDir) clearIn(entry.absoluteFilePath());
            continue;
        }
        if (isRealDir)
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}
}  // namespace

namespace FileUtil {

QString fileExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // Index 0 is a leading dot: ".profile" gives "pdf", while "scan.tar.gz" gives "gz" and "scan."
    // gives an empty text.
    if (dot <= 0) return QStringLiteral("pdf");
    return name.mid(dot + 1);
}

QString renderSize(qint64 bytes) {
    static const char* units[] = {"B", "K", "M", "G"};
    double value = double(bytes);
    int unit = 0;
    // Strictly above: 1024 bytes stay "1024.00B", and 1536 become 1.5 and "1.50K". The limit of 3
    // keeps unit inside the table, so larger values just grow in G.
    while (value > 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QString::number(value, 'f', 2) + QLatin1String(units[unit]);
}

QString appTempDir() {
    const QString path = QDir::tempPath() + QStringLiteral("/kestrelmed");
    if (!QFileInfo::exists(path) && QDir().mkpath(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString privateDir() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty()) return {};
    const QString path = base + QStringLiteral("/private");
    if (!QDir().mkpath(path)) return {};
    // A folder that cannot be made owner-only is treated as no folder, so nothing private is
    // written to it.
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return path;
}

bool createPrivateFile(QFile& file, const QString& stem, const QString& suffix) {
    const QString dir = privateDir();
    if (dir.isEmpty()) return false;
    constexpr int kTries = 100;
    // Tries stem, then stem_1 up to stem_99, and gives up after that.
    for (int n = 0; n < kTries; ++n) {
        const QString name = n == 0 ? stem : stem + QStringLiteral("_%1").arg(n);
        file.setFileName(dir + QLatin1Char('/') + name + suffix);
        // NewOnly fails on an existing name (or a planted link) instead of reusing it.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return true;
        // The open failed though the name is free, so the cause lies elsewhere and another number
        // would not help.
        if (!file.exists()) return false;
    }
    return false;
}

void removePrivateFile(const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    const QString dir = privateDir();
    // Compares the parent folder exactly, so a file in a subfolder of privateDir is left alone as
    // well.
    if (dir.isEmpty() || QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(dir)) return;
    QFile::remove(info.absoluteFilePath());
}

void clearPrivateDir() {
    const QString dir = privateDir();
    if (!dir.isEmpty()) clearIn(dir);
}

QString loadCacheFormatSize(const QString& dir) {
    qint64 total = 0;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // size() of a link is that of its target, which may lie outside dir.
        if (!info.isSymLink()) total += info.size();
    }
    return renderSize(total);
}

bool clearCache(const QString& dir) {
    // An empty dir must be stopped here, because QDir takes an empty path as the current
    // directory.
    if (!dir.isEmpty() && QFileInfo(dir).isDir()) clearIn(dir);
    return true;
}

QString fileTypeIcon(const QString& localPath) {
    const QString& p = localPath;
    if (p.endsWith(QLatin1String(".pdf"))) return asset("icon_file_pdf.svg");
    if (endsWithAny(p, {".mp3", ".MP3", ".m4a", ".wav"})) return asset("icon_file_mp3.svg");
    if (endsWithAny(p, {".mp4", ".MP4"})) return asset("icon_file_mp4.svg");
    if (p.endsWith(QLatin1String(".rar"))) return asset("icon_file_rar.svg");
    if (p.endsWith(QLatin1String(".zip"))) return asset("icon_file_zip.svg");
    if (endsWithAny(p, {".mov", ".MOV"})) return asset("icon_file_mov.svg");
    if (p.endsWith(QLatin1String(".avi"))) return asset("icon_file_avi.svg");
    // A picture serves as its own icon, so the path becomes a file URL that can be loaded like the
    // asset URLs.
    if (endsWithAny(p, {".jpg", ".png", ".jpeg"})) return QUrl::fromLocalFile(p).toString();
    return asset("icon_file_unknown.svg");
}

// Expects the suffix without its dot, as fileExtension returns it.
PreviewKind previewKind(const QString& suffix) {
    const QString& s = suffix;
    if (s == u"pdf") return PreviewKind::pdf;
    if (s == u"doc" || s == u"docx") return PreviewKind::word;
    if (s == u"txt") return PreviewKind::text;
    if (s == u"m4a" || s == u"wav" || s == u"MP3" || s == u"mp3") return PreviewKind::audio;
    if (s == u"MP4" || s == u"mp4") return PreviewKind::mp4;
    if (s == u"MOV") return PreviewKind::mov;
    if (s == u"avi") return PreviewKind::avi;
    if (s == u"rar") return PreviewKind::rar;
    if (s == u"zip") return PreviewKind::zip;
    if (isPictureSuffix(s)) return PreviewKind::image;
    return PreviewKind::unknown;
}

QString previewIcon(PreviewKind kind) {
    switch (kind) {
        case PreviewKind::audio:
            return asset("icon_file_mp3.svg");
        case PreviewKind::mp4:
            return asset("icon_file_mp4.svg");
        case PreviewKind::mov:
            return asset("icon_file_mov.svg");
        case PreviewKind::avi:
            return asset("icon_file_avi.svg");
        case PreviewKind::rar:
            return asset("icon_file_rar.svg");
        case PreviewKind::zip:
            return asset("icon_file_zip.svg");
        case PreviewKind::unknown:
            return asset("icon_file_unknown.svg");
        // Takes pdf, word, text and image. A kind added later also lands here, without a compiler
        // warning about a missing case.
        default:
            return {};
    }
}

bool isPictureSuffix(const QString& suffix) {
    return suffix == u"jpg" || suffix == u"png" || suffix == u"jpeg";
}

}  // namespace FileUtil
