#pragma once

#include <QString>

class Database;

namespace seed {
inline const QString kDemoPhone = QStringLiteral("13800000001");

// Writes the demo data once per database; returns whether it wrote anything.
bool ensureDemoData(Database& db);
// Empties every table but the schema and writes the demo data again.
void reset(Database& db);
}  // namespace seed
