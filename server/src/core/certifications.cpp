/*
 * Keeps one certifications row per user and moves it through submission, withdrawal and decision.
 * While a change of a passed record is open, the row carries the new values and a row in
 * certification_changes carries the passed ones; change_id is set for just that time and tells
 * cancel and decide which way to go. Both act on the Row the caller read earlier, so it must be a
 * current one under review. Each operation runs in one transaction, which keeps the record, the
 * kept values and the card on the user's row in step.
 */
#include "core/certifications.h"

#include "core/seed.h"
#include "core/time_format.h"
#include "files/file_store.h"

#include <QDateTime>

namespace certifications {

namespace {

// The submitted columns: what a change keeps of the passed record and a cancellation puts back.
const QString kSubmitted = QStringLiteral(
    "lawyer_co_name, type, certificate_id, author_name, author_time, card_no, expire_date, "
    "card_image_front_url, card_image_front_name, card_image_after_url, card_image_after_name, "
    "certification_image_url, certification_image_name, id_photo_url, id_photo_name");

// Binds go by position, so this order must match kSubmitted exactly: cardBackId, for instance,
// lands in card_image_after_url. A column added to one list needs its value at the same place in
// the other.
QVariantList valuesOf(const Submission& s) {
    return {s.lawyerCoName,         s.type,       s.certificateId, s.authorName,
            s.authorTime,           s.cardNo,     s.expireDate,    s.cardFrontId,
            s.cardFrontName,        s.cardBackId, s.cardBackName,  s.certificateImageId,
            s.certificateImageName, s.idPhotoId,  s.idPhotoName};
}

// Turns the column list into "lawyer_co_name = ?, type = ?, ..." for an UPDATE, one placeholder
// for each of valuesOf's values. The split relies on the names being separated by exactly a comma
// and one space.
QString assignments() {
    QString out;
    for (const QString& column : kSubmitted.split(QStringLiteral(", "))) {
        if (!out.isEmpty()) out += QStringLiteral(", ");
        out += column + QStringLiteral(" = ?");
    }
    return out;
}

qint64 idOf(const Row& r) {
    return r.value(QStringLiteral("id")).toLongLong();
}

// The card on the user's record follows the certification in force.
void setUserCard(Database& db, const QVariant& userId, const QVariant& cardNo,
                 const QVariant& expireDate) {
    db.exec(QStringLiteral("UPDATE users SET id_card = ?, id_card_expire_date = ? WHERE id = ?"),
            {cardNo, expireDate, userId});
}

// The passed values a change kept go back into the record, which is passed again.
void restorePassed(Database& db, const Row& record, const QVariant& refuseReason) {
    // Read before the DELETE below, as this row is the sole copy of the passed values.
    const auto kept =
        db.one(QStringLiteral("SELECT * FROM certification_changes WHERE certification_id = ?"),
               {idOf(record)});
    // A change_id without its kept row leaves nothing to restore; throwing rolls back the caller's
    // transaction and the record stays as it was.
    if (!kept) throw DbError("certification change without its kept record");
    QVariantList binds;
    for (const QString& column : kSubmitted.split(QStringLiteral(", ")))
        binds << kept->value(column);
    // These two follow the fifteen column values because their placeholders come last in the
    // statement. A cancellation hands in a null reason, which clears the column.
    binds << refuseReason << idOf(record);
    db.exec(QStringLiteral("UPDATE certifications SET ") + assignments() +
                QStringLiteral(", status = '2', refuse_reason = ?, change_id = NULL WHERE id = ?"),
            binds);
    // certification_id is unique in this table, so a row left behind would make the next change of
    // this record fail on insert.
    db.exec(QStringLiteral("DELETE FROM certification_changes WHERE certification_id = ?"),
            {idOf(record)});
    setUserCard(db, record.value(QStringLiteral("user_id")), kept->value(QStringLiteral("card_no")),
                kept->value(QStringLiteral("expire_date")));
}

// submit sets change_id only when it overwrites a passed record, so it is null for a first
// submission and for a resubmission after a refused one.
bool isChange(const Row& record) {
    return !record.value(QStringLiteral("change_id")).isNull();
}

}  // namespace

std::optional<Row> ofUser(Database& db, qint64 userId) {
    return db.one(QStringLiteral("SELECT * FROM certifications WHERE user_id = ?"), {userId});
}

std::optional<Row> byId(Database& db, qint64 id) {
    return db.one(QStringLiteral("SELECT * FROM certifications WHERE id = ?"), {id});
}

Row submit(Database& db, qint64 userId, const Submission& s, qint64 nowMs) {
    return db.transaction([&] {
        const auto existing = ofUser(db, userId);
        qint64 id = 0;
        if (!existing) {
            // Seventeen binds in placeholder order: the user, the fifteen submitted values, the
            // creation time. The status is a literal in the SQL.
            QVariantList binds{userId};
            binds << valuesOf(s) << nowMs;
            id = db.insert(QStringLiteral("INSERT INTO certifications (user_id, status, ") +
                               kSubmitted +
                               QStringLiteral(", create_time) VALUES (?, '1', ?, ?, ?, ?, ?, ?, "
                                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           binds);
        } else {
            id = idOf(*existing);
            // Carried over unless the record is passed: null stays null, and an open change keeps
            // pointing at its kept row.
            QVariant changeId = existing->value(QStringLiteral("change_id"));
            // A change of the passed record keeps it; a change resubmitted before its review
            // keeps what it already kept.
            if (existing->value(QStringLiteral("status")).toString() == kPassed) {
                // Copies the columns inside the database, so it must run before the UPDATE below
                // overwrites them. The time is bound first because its placeholder stands in the
                // SELECT list, ahead of the WHERE. The new row's id becomes the record's
                // change_id.
                changeId = db.insert(
                    QStringLiteral("INSERT INTO certification_changes (certification_id, ") +
                        kSubmitted + QStringLiteral(", create_time) SELECT id, ") + kSubmitted +
                        QStringLiteral(", ? FROM certifications WHERE id = ?"),
                    {nowMs, id});
            }
            QVariantList binds = valuesOf(s);
            binds << changeId << id;
            db.exec(QStringLiteral("UPDATE certifications SET ") + assignments() +
                        QStringLiteral(", status = '1', refuse_reason = NULL, change_id = ? "
                                       "WHERE id = ?"),
                    binds);
        }
        // The user's card changes at submission, before any decision; restorePassed writes the
        // former one back when a change is withdrawn or refused.
        setUserCard(db, userId, s.cardNo, s.expireDate);
        // Read again inside the transaction, so the answer holds the stored columns, including
        // those the submission did not bring.
        return *byId(db, id);
    });
}

void cancel(Database& db, const Row& record) {
    db.transaction([&] {
        // A change has a passed state to return to, and the null reason marks that nobody refused
        // it. Without one, only the status moves and the submitted values stay in the row.
        if (isChange(record))
            restorePassed(db, record, QVariant());
        else
            db.exec(QStringLiteral("UPDATE certifications SET status = '0' WHERE id = ?"),
                    {idOf(record)});
    });
}

void decide(Database& db, const Row& record, bool pass, const QString& reason, qint64 nowMs) {
    db.transaction([&] {
        const qint64 id = idOf(record);
        if (!pass) {
            // A refused change ends as status "2" with the reason beside it, not "3": the earlier
            // certification still holds.
            if (isChange(record))
                restorePassed(db, record, reason);
            else
                db.exec(QStringLiteral("UPDATE certifications SET status = '3', "
                                       "refuse_reason = ? WHERE id = ?"),
                        {reason, id});
            // Leaves only the lambda, so the transaction still commits the refusal.
            return;
        }
        // The certificate is issued once; a passed change keeps its number and pictures.
        QVariant certNo = record.value(QStringLiteral("cert_no"));
        // Year of the decision and the last six digits of the record id, padded with zeros: id 42
        // decided in 2024 gives KM-2024-000042, and id 1234567 ends in 234567.
        if (certNo.isNull())
            certNo = QStringLiteral("KM-%1-%2")
                         .arg(QDateTime::fromMSecsSinceEpoch(nowMs).date().year())
                         .arg(id % 1000000, 6, 10, QLatin1Char('0'));
        QVariant front = record.value(QStringLiteral("cert_photo_url_front"));
        QVariant back = record.value(QStringLiteral("cert_photo_url_reverse"));
        // The front picture stands for both: they are issued together, so a record that has one
        // keeps the pair.
        if (front.isNull()) {
            const auto issue = [&](const char* resource, const QString& name) {
                return FileStore::insertEmbedded(db, seed::kPlatformUserId,
                                                 QString::fromLatin1(resource), name, nowMs)
                    .value(QStringLiteral("public_id"));
            };
            front = issue(":/demo/files/certification/service_card_front.jpg",
                          QStringLiteral("志愿者服务证正面.jpg"));
            back = issue(":/demo/files/certification/service_card_back.jpg",
                         QStringLiteral("志愿者服务证背面.jpg"));
        }
        // Clearing change_id and deleting the kept row belong together; the submitted values
        // already in the record are now the passed ones.
        db.exec(QStringLiteral("UPDATE certifications SET status = '2', refuse_reason = NULL, "
                               "change_id = NULL, cert_status = '1', cert_no = ?, "
                               "approve_time = ?, cert_photo_url_front = ?, "
                               "cert_photo_url_reverse = ? WHERE id = ?"),
                {certNo, timefmt::dateTime(nowMs), front, back, id});
        // Deletes nothing when this was a first submission.
        db.exec(QStringLiteral("DELETE FROM certification_changes WHERE certification_id = ?"),
                {id});
        db.exec(QStringLiteral("UPDATE users SET is_real_name = '1', cert_status = '1' "
                               "WHERE id = ?"),
                {record.value(QStringLiteral("user_id"))});
    });
}

}  // namespace certifications
