/*
 * Holds the shown month and the chosen day of a calendar and keeps both within firstDate() and
 * lastDate(). Changing the range goes through reset(), which discards the user's choice and
 * returns to today; paging leaves the selection alone.
 */
#include "date_picker_model.h"

DatePickerModel::DatePickerModel(QObject* parent) : QObject(parent), m_today(QDate::currentDate()) {
    reset();
}

void DatePickerModel::setYearInterval(int years) {
    years = qMax(0, years);
    if (years == m_yearInterval) return;
    m_yearInterval = years;
    reset();
    // Emitted after reset(), so listeners already see a page and selection that fit the new range.
    emit rangeChanged();
}

void DatePickerModel::setToday(QDate today) {
    m_today = today;
    reset();
    emit rangeChanged();
}

void DatePickerModel::reset() {
    // The bound matters for an interval of 0, where both ends are January 1: June 15, 2024 becomes
    // January 1, 2024.
    m_selected = qBound(firstDate(), m_today, lastDate());
    m_page = QDate(m_selected.year(), m_selected.month(), 1);
    emit pageChanged();
    emit selectionChanged();
}

QString DatePickerModel::title() const {
    return QStringLiteral("%1年%2月").arg(m_page.year()).arg(m_page.month());
}

bool DatePickerModel::canPrevious() const {
    return m_page > firstDate();
}
bool DatePickerModel::canNext() const {
    // The next month only has to begin within the range, so the final January can be shown
    // although just its first day is selectable.
    return m_page.addMonths(1) <= lastDate();
}

void DatePickerModel::previousMonth() {
    if (!canPrevious()) return;
    m_page = m_page.addMonths(-1);
    emit pageChanged();
}

void DatePickerModel::nextMonth() {
    if (!canNext()) return;
    m_page = m_page.addMonths(1);
    emit pageChanged();
}

bool DatePickerModel::isSelectable(int year, int month, int day) const {
    const QDate d(year, month + 1, day);
    // isValid() turns away days the month lacks, such as month 1 (February) with day 30.
    return d.isValid() && d >= firstDate() && d <= lastDate();
}

bool DatePickerModel::isSelected(int year, int month, int day) const {
    return m_selected == QDate(year, month + 1, day);
}

void DatePickerModel::select(int year, int month, int day) {
    if (!isSelectable(year, month, day)) return;
    m_selected = QDate(year, month + 1, day);
    emit selectionChanged();
}
