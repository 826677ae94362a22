/*
 * Keeps uploaded bytes on disk and their descriptions in the "files" table, and works out where a
 * file is used. store() and insertEmbedded() both create a row, and the stored_name they leave
 * there decides how read() and remove() treat the bytes: a name starting with ":/" is an embedded
 * resource, while other names lie in the upload folder. Clients address a file by public_id, other
 * tables mostly by the numeric row id, so useOf() has to search with both. A removed file keeps
 * its row, and the two find methods filter it out by deleted_at.
 */
#include "files/file_store.h"

#include "core/clock.h"
#include "core/time_format.h"
#include "http/call.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

QString FileStore::newPublicId() {
    quint32 words[4];
    // Four 32-bit words from the system's random source are 16 bytes, hence 32 hex digits. find()
    // accepts uploads in exactly this shape, so the two must change together.
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
}

QString FileStore::suffixOf(const QString& fileName) {
    // Only the last dot counts and a leading one does not: "a.tar.gz" gives "gz", ".profile" gives
    // an empty suffix. The letter case is kept, and contentTypeFor() lowers it for its lookup.
    const int dot = fileName.lastIndexOf(u'.');
    // Empty, not null: a file without an extension still has a suffix column.
    return dot > 0 ? fileName.mid(dot + 1) : QStringLiteral("");
}

QByteArray FileStore::contentTypeFor(const QString& suffix) {
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("pdf"), "application/pdf"},
        {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"},
        {QStringLiteral("png"), "image/png"},
        {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("svg"), "image/svg+xml"},
        {QStringLiteral("txt"), "text/plain;charset=UTF-8"},
        {QStringLiteral("doc"), "application/msword"},
        {QStringLiteral("docx"),
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {QStringLiteral("xls"), "application/vnd.ms-excel"},
        {QStringLiteral("xlsx"),
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {QStringLiteral("mp3"), "audio/mpeg"},
        {QStringLiteral("m4a"), "audio/mp4"},
        {QStringLiteral("wav"), "audio/wav"},
        {QStringLiteral("mp4"), "video/mp4"},
        {QStringLiteral("mov"), "video/quicktime"},
        {QStringLiteral("avi"), "video/x-msvideo"},
        {QStringLiteral("zip"), "application/zip"},
        {QStringLiteral("rar"), "application/vnd.rar"},
    };
    return types.value(suffix.toLower(), "application/octet-stream");
}

Row FileStore::store(qint64 ownerId, const QString& fileName, QByteArrayView data) {
    const QString name = QFileInfo(fileName).fileName();  // never a path from the client
    const QString suffix = suffixOf(name);
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    // The row comes first because its id names the file on disk, so two uploads called "a.pdf"
    // don't collide. stored_name stays blank until the bytes are written, then the UPDATE fills it
    // in. A failed write throws out of the callback before that UPDATE.
    return m_db.transaction([&] {
        const qint64 id = m_db.insert(
            QStringLiteral("INSERT INTO files (owner_id, file_name, file_suffix, file_size, "
                           "content_type, stored_name, sha256, create_time, public_id) "
                           "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?)"),
            {ownerId, name, suffix, data.size(), QString::fromLatin1(contentTypeFor(suffix)), sha,
             m_clock.nowMs(), newPublicId()});
        const QString stored = QString::number(id);
        QDir().mkpath(m_dir);
        // QSaveFile writes to a temporary file and puts it under its final name in commit(), so a
        // short or failed write leaves no partial file under the id.
        QSaveFile out(QDir(m_dir).filePath(stored));
        if (!out.open(QIODevice::WriteOnly) || out.write(data.data(), data.size()) != data.size() ||
            !out.commit())
            throw DbError("cannot write uploaded file");
        m_db.exec(QStringLiteral("UPDATE files SET stored_name = ? WHERE id = ?"), {stored, id});
        // Read back so that the caller gets the whole row, with id, public_id and the final
        // stored_name, in the same form as from find().
        return *m_db.one(QStringLiteral("SELECT * FROM files WHERE id = ?"), {id});
    });
}

std::optional<Row> FileStore::find(const QString& publicId) {
    // Uploads get 32 hex digits; the platform's own documents have fixed names ("p_…").
    static const QRegularExpression shape(QStringLiteral("^([0-9a-f]{32}|p_[a-z_]{1,60})$"));
    // Text of another shape is turned down before the database is asked, and the caller sees the
    // same nullopt as for an unknown or removed file.
    if (!shape.match(publicId).hasMatch()) return std::nullopt;
    return m_db.one(
        QStringLiteral("SELECT * FROM files WHERE public_id = ? AND deleted_at IS NULL"),
        {publicId});
}

std::optional<Row> FileStore::findRow(qint64 rowId) {
    return m_db.one(QStringLiteral("SELECT * FROM files WHERE id = ? AND deleted_at IS NULL"),
                    {rowId});
}

namespace {
// The demo data's files are stored as resource paths; they are shared and never removed.
bool isDemoFile(const QString& stored) {
    return stored.startsWith(QLatin1String(":/"));
}
}  // namespace

// Returns an empty array when the file can't be opened, which looks the same as a file of zero
// bytes.
QByteArray FileStore::read(const Row& file) const {
    const QString stored = file.value(QStringLiteral("stored_name")).toString();
    QFile f(isDemoFile(stored) ? stored : QDir(m_dir).filePath(stored));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void FileStore::remove(const Row& file) {
    // Only marks the row, so row ids kept in other tables still lead to a description, though
    // find() and findRow() no longer return it.
    m_db.exec(QStringLiteral("UPDATE files SET deleted_at = ? WHERE id = ?"),
              {m_clock.nowMs(), file.value(QStringLiteral("id"))});
    const QString stored = file.value(QStringLiteral("stored_name")).toString();
    // Several rows may name the same embedded resource, so only bytes in the upload folder are
    // deleted.
    if (!isDemoFile(stored)) QFile::remove(QDir(m_dir).filePath(stored));
}

FileStore::Use FileStore::useOf(const Row& file) {
    const QVariant id = file.value(QStringLiteral("id"));
    Use use;
    // The four branches are review annexes, case annexes, repayment certificates and settlement
    // certificates, and the row id is bound once for each. Only the last branch yields issued = 1.
    for (const Row& r :
         m_db.all(QStringLiteral("SELECT r.case_id, 0 AS issued FROM case_review_annexes a "
                                 "JOIN case_reviews r ON r.id = a.review_id WHERE a.file_id = ? "
                                 "UNION SELECT case_id, 0 FROM case_annexes WHERE file_id = ? "
                                 "UNION SELECT i.case_id, 0 FROM repayment_records rr "
                                 "JOIN repayment_infos i ON i.id = rr.repayment_info_id "
                                 "WHERE rr.certificate_file_id = ? "
                                 "UNION SELECT case_id, 1 FROM repayment_infos WHERE "
                                 "settle_certificate_file_id = ?"),
                  {id, id, id, id})) {
        const qint64 caseId = r.value(QStringLiteral("case_id")).toLongLong();
        // UNION drops equal rows, but one case can still come back with both flags. A file that is
        // an annex and the settlement certificate of case 7 gives (7, 0) and (7, 1), which must
        // end as one entry for 7 with issued set.
        if (!use.caseIds.contains(caseId)) use.caseIds << caseId;
        use.issued = use.issued || r.value(QStringLiteral("issued")).toInt() != 0;
    }
    // Certifications and avatars name files by the id clients know.
    const QVariant publicId = file.value(QStringLiteral("public_id"));
    for (const Row& r : m_db.all(QStringLiteral("SELECT user_id FROM certifications "
                                                "WHERE ? IN (cert_photo_url_front, "
                                                "cert_photo_url_reverse)"),
                                 {publicId})) {
        // The cert_photo columns hold certificates issued to the user, so a match records the
        // holder. Pictures in the columns searched next set `certification` instead, and that flag
        // counts towards attached() while `issued` does not.
        use.issued = true;
        use.certificateHolders << r.value(QStringLiteral("user_id")).toLongLong();
    }
    static const QString pictures = QStringLiteral(
        "? IN (card_image_front_url, card_image_after_url, certification_image_url, "
        "id_photo_url)");
    // The same column test runs on certifications and on their change requests, so the public id
    // is bound twice. One matching row in either table is enough.
    use.certification =
        m_db.one(QStringLiteral("SELECT 1 FROM certifications WHERE ") + pictures +
                     QStringLiteral(" UNION ALL SELECT 1 FROM certification_changes WHERE ") +
                     pictures,
                 {publicId, publicId})
            .has_value();
    use.creationRequest =
        m_db.one(QStringLiteral("SELECT 1 FROM company_creation_annexes WHERE file_id = ?"), {id})
            .has_value();
    use.avatar = m_db.one(QStringLiteral("SELECT 1 FROM users WHERE head_img_url = ?"), {publicId})
                     .has_value();
    return use;
}

// Stores the resource path itself as stored_name and copies nothing to the upload folder. The path
// must start with ":/", or read() would look for it in that folder and remove() would try to
// delete it there. Being static, it takes the creation time from the caller instead of the clock,
// and it throws DbError when the resource can't be opened.
Row FileStore::insertEmbedded(Database& db, qint64 ownerId, const QString& resource,
                              const QString& fileName, qint64 createTime) {
    QFile in(resource);
    if (!in.open(QIODevice::ReadOnly))
        throw DbError("embedded file missing: " + resource.toStdString());
    const QByteArray bytes = in.readAll();
    const QString suffix = suffixOf(fileName);
    const qint64 id = db.insert(
        QStringLiteral("INSERT INTO files (owner_id, file_name, file_suffix, file_size, "
                       "content_type, stored_name, sha256, create_time, public_id) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {ownerId, fileName, suffix, bytes.size(), QString::fromLatin1(contentTypeFor(suffix)),
         resource,
         QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()),
         createTime, newPublicId()});
    return *db.one(QStringLiteral("SELECT * FROM files WHERE id = ?"), {id});
}

// Both id fields carry the public id; the row id is not sent. `origin` must come without a
// trailing slash, because the path added to it starts with one.
Json FileStore::info(const Row& file, const QString& origin) const {
    const QString id = file.value(QStringLiteral("public_id")).toString();
    Json j;
    j["fileId"] = utf8(id);
    j["id"] = utf8(id);
    j["fileName"] = utf8(file.value(QStringLiteral("file_name")).toString());
    j["fileSuffix"] = utf8(file.value(QStringLiteral("file_suffix")).toString());
    j["fileUrl"] = utf8(origin + QStringLiteral("/api/file-service/file/preview/") + id);
    j["fileSize"] = file.value(QStringLiteral("file_size")).toLongLong();
    j["createTime"] =
        utf8(timefmt::dateTime(file.value(QStringLiteral("create_time")).toLongLong()));
    return j;
}
