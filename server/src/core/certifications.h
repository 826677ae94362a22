#pragma once

#include "core/database.h"

#include <optional>

// A user's one certification record and its review. Status: "0" not certified (a first
// submission cancelled), "1" under review, "2" passed, "3" refused. A passed record is changed by
// submitting again: the passed values wait in certification_changes until the change is decided
// or cancelled, and only a passed change replaces them.
namespace certifications {

inline const QString kNotCertified = QStringLiteral("0");
inline const QString kPending = QStringLiteral("1");
inline const QString kPassed = QStringLiteral("2");
inline const QString kRefused = QStringLiteral("3");

std::optional<Row> ofUser(Database& db, qint64 userId);
std::optional<Row> byId(Database& db, qint64 id);

// The values a submission brings; file ids are the ids clients know.
struct Submission {
    QString lawyerCoName, type, certificateId, authorName, authorTime;
    QString cardNo, expireDate;
    QString cardFrontId, cardFrontName, cardBackId, cardBackName;
    QString certificateImageId, certificateImageName, idPhotoId, idPhotoName;
};

// Stores the submission as the user's record under review (a new record, a resubmission, or a
// change of the passed one), and its card number and validity as the user's. Answers the row.
Row submit(Database& db, qint64 userId, const Submission& s, qint64 nowMs);

// Withdraws a record under review: a first submission is "0" again, a change puts the passed
// record back.
void cancel(Database& db, const Row& record);

// The platform's decision on a record under review. Passing makes the user real-name
// authenticated and issues the electronic service certificate (two pictures owned by the
// platform account) the first time; a refusal of a change puts the passed record back with the
// reason.
void decide(Database& db, const Row& record, bool pass, const QString& reason, qint64 nowMs);

}  // namespace certifications
