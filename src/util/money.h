#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Amounts are kept in whole cents: adding floating-point yuan drifts.
namespace Money {
// "1234.5", "-0.05", "12": exact; more than two decimals are rounded half away from zero.
// None for anything that is not a plain decimal number.
std::optional<qint64> centsFromText(const QString& text);
// A number the server sent as a JSON number.
std::optional<qint64> centsFromDouble(double yuan);
// "#,##0.00"; zero is never written with a sign.
QString format(qint64 cents);
// The shortest decimal form with at least one decimal, no grouping: 200.0, 450.5, 300.75.
QString plain(qint64 cents);
double toYuan(qint64 cents);
}  // namespace Money
