#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>
#include <vector>

using Row = QVariantMap;

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MigrationStep {
    int version;
    const char* name;
    std::vector<const char*> statements;
};

// The numbered schema steps; each is applied once, in order.
const std::vector<MigrationStep>& migrationSteps();

// One SQLite file behind one named connection; query helpers throw DbError so that a route fails
// as a whole instead of answering with half-read data.
class Database {
public:
    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void open();
    int migrate();  // returns the schema version reached
    int schemaVersion();

    QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
    std::optional<Row> one(const QString& sql, const QVariantList& binds = {});
    QList<Row> all(const QString& sql, const QVariantList& binds = {});
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    qint64 insert(const QString& sql, const QVariantList& binds = {});

    // For bulk writes: prepared once, run once per row.
    QSqlQuery prepare(const QString& sql);
    static void run(QSqlQuery& statement, const QVariantList& binds);

    template <typename F>
    auto transaction(F&& work) {
        return inTransaction(false, std::forward<F>(work));
    }
    // Takes the write lock before the first read, so that checks made inside hold until the
    // commit: another writer waits instead of acting on the same rows.
    template <typename F>
    auto writeTransaction(F&& work) {
        return inTransaction(true, std::forward<F>(work));
    }

    const QString& path() const { return m_path; }

private:
    template <typename F>
    auto inTransaction(bool immediate, F&& work) {
        begin(immediate);
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                commit();
            } else {
                auto result = work();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

    void begin(bool immediate);
    void commit();
    void rollback();

    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
};
