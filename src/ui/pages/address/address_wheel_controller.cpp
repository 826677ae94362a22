/*
 * Keeps three dependent columns, each with a chosen index and a model of names for its wheel. Any
 * new choice goes through fillAfter(), which rebuilds the columns to its right, so a column always
 * holds the sub-areas of the choice before it. Only turn() emits pathChanged; setAreas() and
 * showPath() update the wheels without reporting a choice.
 */
#include "address_wheel_controller.h"

#include <algorithm>

namespace {
QStringList namesOf(const QList<AddressInfo>& areas) {
    QStringList names;
    names.reserve(areas.size());
    for (const AddressInfo& a : areas) names.append(a.text);
    return names;
}
}  // namespace

AddressWheelController::AddressWheelController(QObject* parent) : QObject(parent) {}

void AddressWheelController::setAreasVariant(const QVariantList& areas) {
    setAreas(AddressInfo::fromVariantList(areas));
}

void AddressWheelController::setAreas(const QList<AddressInfo>& areas) {
    m_columns[0] = areas;
    m_indexes[0] = 0;
    m_models[0].replace(namesOf(areas));
    fillAfter(0);
    emit areasChanged();
    emit indexesChanged();
}

void AddressWheelController::fillAfter(int wheel) {
    // Goes left to right because each column is read from the one just filled; an empty column
    // therefore empties those after it.
    for (int next = wheel + 1; next < 3; ++next) {
        const QList<AddressInfo>& above = m_columns[next - 1];
        const int chosen = m_indexes[next - 1];
        m_columns[next] = chosen < above.size() ? above.at(chosen).nodes : QList<AddressInfo>();
        m_indexes[next] = 0;
        m_models[next].replace(namesOf(m_columns[next]));
    }
}

void AddressWheelController::turn(int wheel, int index) {
    if (wheel < 0 || wheel > 2 || index < 0 || index >= m_columns[wheel].size()) return;
    if (index != m_indexes[wheel]) {
        m_indexes[wheel] = index;
        fillAfter(wheel);
        emit indexesChanged();
    }
    // Emitted even when the index is unchanged, so coming to rest on the same item still reports
    // the path.
    emit pathChanged(chosenPath());
}

bool AddressWheelController::showPath(const QString& names) {
    if (names.isEmpty()) return false;
    // "A-B-C" gives one name per wheel, so a name that itself contains "-" is split and will not
    // match.
    const QStringList parts = names.split(u'-');
    bool found = true;
    bool moved = false;
    for (int wheel = 0; wheel < 3 && wheel < parts.size(); ++wheel) {
        const auto& column = m_columns[wheel];
        const auto it = std::find_if(column.cbegin(), column.cend(), [&](const AddressInfo& a) {
            return a.text == parts.at(wheel);
        });
        if (it == column.cend()) {
            found = false;
            // Wheels already matched keep their new position.
            break;
        }
        const int index = int(it - column.cbegin());
        if (index != m_indexes[wheel]) {
            m_indexes[wheel] = index;
            // Must happen before the next round, which searches the column filled here.
            fillAfter(wheel);
            moved = true;
        }
    }
    if (moved) emit indexesChanged();
    // A fourth name has no wheel, so the answer is false even though the first three were set.
    return found && parts.size() <= 3;
}

QList<AddressInfo> AddressWheelController::path() const {
    if (m_columns[0].isEmpty() || m_columns[1].isEmpty()) return {};
    QList<AddressInfo> out;
    // An empty third column is skipped, which leaves a path of two areas.
    for (int wheel = 0; wheel < 3; ++wheel)
        if (m_indexes[wheel] < m_columns[wheel].size())
            out.append(m_columns[wheel].at(m_indexes[wheel]));
    return out;
}

QString AddressWheelController::pathText() const {
    QStringList names;
    for (const AddressInfo& a : path()) names.append(a.text);
    return names.join(u'-');
}
