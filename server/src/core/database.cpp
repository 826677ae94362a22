/*
 * Wraps one Qt SQLite connection: open comes first, then migrate brings the schema up to date,
 * then the query helpers serve the callers. The helpers go through exec, which turns a failed
 * prepare or run into a DbError; inside a transaction that exception triggers the rollback.
 * Transactions do not nest, as SQLite refuses a BEGIN within another.
 */
#include "core/database.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlRecord>

namespace {
// Qt keeps connections in a global registry by name, so each Database needs a name of its own.
QAtomicInt connectionCounter;

[[noreturn]] void fail(const QString& what, const QSqlError& error) {
    throw DbError((what + QStringLiteral(": ") + error.text()).toStdString());
}
}  // namespace

Database::Database(const QString& path)
    : m_path(path),
      m_connection(QStringLiteral("kestrelmed-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

Database::~Database() {
    if (m_db.isValid()) {
        m_db.close();
        // Qt expects no handle to a connection to remain when it is removed, so the member is
        // emptied first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void Database::open() {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(m_path);
    if (!m_db.open()) fail(QStringLiteral("open ") + m_path, m_db.lastError());
    // SQLite leaves foreign keys unenforced by default and the setting belongs to the connection,
    // so it is made at each open.
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
}

int Database::schemaVersion() {
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
    const auto v = scalar(QStringLiteral("SELECT MAX(version) FROM schema_version"));
    // MAX over an empty table still gives one row, holding NULL: a new database counts as version
    // 0.
    return v.isNull() ? 0 : v.toInt();
}

int Database::migrate() {
    int current = schemaVersion();
    for (const auto& step : migrationSteps()) {
        if (step.version <= current) continue;
        // The statements and the version row commit together, so a failing step leaves the
        // database at the step before. At version 15, for example, steps 16 and 17 run, each in
        // its own transaction.
        transaction([&] {
            for (const char* sql : step.statements) exec(QString::fromUtf8(sql));
            exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), {step.version});
        });
        current = step.version;
    }
    return current;
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(m_db);
    if (!q.prepare(sql)) fail(QStringLiteral("prepare"), q.lastError());
    for (const auto& b : binds) q.addBindValue(b);
    if (!q.exec()) fail(QStringLiteral("exec"), q.lastError());
    return q;
}

QSqlQuery Database::prepare(const QString& sql) {
    QSqlQuery q(m_db);
    if (!q.prepare(sql)) fail(QStringLiteral("prepare"), q.lastError());
    return q;
}

void Database::run(QSqlQuery& statement, const QVariantList& binds) {
    // Binding by index replaces the previous row's values in the reused statement.
    for (int i = 0; i < binds.size(); ++i) statement.bindValue(i, binds.at(i));
    if (!statement.exec()) fail(QStringLiteral("exec"), statement.lastError());
}

static Row readRow(const QSqlQuery& q) {
    Row row;
    const auto rec = q.record();
    // Keyed by column name: if a join yields the same name twice, the later column wins, so such
    // queries need aliases.
    for (int i = 0; i < rec.count(); ++i) row.insert(rec.fieldName(i), q.value(i));
    return row;
}

std::optional<Row> Database::one(const QString& sql, const QVariantList& binds) {
    auto q = exec(sql, binds);
    if (!q.next()) return std::nullopt;
    return readRow(q);
}

QList<Row> Database::all(const QString& sql, const QVariantList& binds) {
    auto q = exec(sql, binds);
    QList<Row> rows;
    while (q.next()) rows.append(readRow(q));
    return rows;
}

QVariant Database::scalar(const QString& sql, const QVariantList& binds) {
    auto q = exec(sql, binds);
    // A missing row and a NULL value both come back as a null QVariant.
    return q.next() ? q.value(0) : QVariant();
}

qint64 Database::insert(const QString& sql, const QVariantList& binds) {
    return exec(sql, binds).lastInsertId().toLongLong();
}

void Database::begin(bool immediate) {
    if (immediate) {
        // Issued by hand because Qt's transaction() sends a plain BEGIN, which takes the write
        // lock only at the first write.
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    if (!m_db.transaction()) fail(QStringLiteral("begin"), m_db.lastError());
}

void Database::commit() {
    if (!m_db.commit()) fail(QStringLiteral("commit"), m_db.lastError());
}

void Database::rollback() {
    // The result is ignored so that the exception that led here reaches the caller.
    m_db.rollback();
}
