#pragma once

#include <QString>

class Database;

namespace seed {
inline const QString kDemoPhone = QStringLiteral("13800000001");
// The platform's own account: it publishes the news pictures and issues certificates. Its
// "mobile" is no phone number, so nobody signs in as it.
inline constexpr qint64 kPlatformUserId = 20000;

// Writes the demo data once per database; returns whether it wrote anything.
bool ensureDemoData(Database& db);
// Empties every table but the schema and writes the demo data again.
void reset(Database& db);
// Adds `count` in-mediation cases of the demo mediator in organisation 10001, for list
// benchmarks. The k-th generated case is the same on every database.
void generateCases(Database& db, int count);
inline constexpr int kMaxGeneratedCases = 1000000;
}  // namespace seed
