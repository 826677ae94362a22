#pragma once

#include "core/database.h"
#include "http/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class ServerClock;

// Uploaded files: bytes in a folder next to the database, descriptions in the "files" table.
class FileStore {
public:
    static constexpr qint64 kMaxBytes = 50 * 1024 * 1024;

    FileStore(Database& db, ServerClock& clock, QString dir)
        : m_db(db), m_clock(clock), m_dir(std::move(dir)) {}

    Row store(qint64 ownerId, const QString& fileName, QByteArrayView data);
    // By the id clients know (`publicId`), or by the row id other tables keep.
    std::optional<Row> find(const QString& publicId);
    std::optional<Row> findRow(qint64 rowId);
    QByteArray read(const Row& file) const;
    void remove(const Row& file);

    // Where a file went: the cases of the updates and case records it is attached to, whether
    // the platform issued it (a settlement certificate, an electronic service certificate) and
    // to whom, whether a certification or an organisation creation request shows it, whether
    // it is someone's avatar.
    struct Use {
        QList<qint64> caseIds;
        bool issued = false;
        QList<qint64> certificateHolders;
        bool certification = false;
        bool creationRequest = false;
        bool avatar = false;
        bool attached() const { return !caseIds.isEmpty() || certification || creationRequest; }
    };
    Use useOf(const Row& file);

    Json info(const Row& file, const QString& origin) const;  // FileUploadInfo

    // A file whose bytes are an embedded demo picture (":/demo/files/…"), as the demo uploads
    // and the documents the platform issues are kept; answers its row.
    static Row insertEmbedded(Database& db, qint64 ownerId, const QString& resource,
                              const QString& fileName, qint64 createTime);

    // 128 random bits in 32 lower-case hex digits.
    static QString newPublicId();
    static QString suffixOf(const QString& fileName);
    static QByteArray contentTypeFor(const QString& suffix);
    const QString& dir() const { return m_dir; }

private:
    Database& m_db;
    ServerClock& m_clock;
    QString m_dir;
};
