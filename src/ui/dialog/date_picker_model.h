/*
 * Presents a bounded month calendar to QML, with m_page for the month on view and m_selected for
 * the chosen day. Both derive from m_today and m_yearInterval whenever reset() runs, and
 * afterwards move separately through the paging methods and select().
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDate>
#include <QObject>

// The calendar of the date picker: from January 1 of (this year − yearInterval) to
// January 1 of (this year + yearInterval), starting on today. Months are 0-based for
// MonthGrid.
class DatePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int yearInterval READ yearInterval WRITE setYearInterval NOTIFY rangeChanged)
    Q_PROPERTY(int year READ year NOTIFY pageChanged)
    Q_PROPERTY(int month READ month NOTIFY pageChanged)
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY pageChanged)
    Q_PROPERTY(bool canNext READ canNext NOTIFY pageChanged)
    Q_PROPERTY(int selectedYear READ selectedYear NOTIFY selectionChanged)
    Q_PROPERTY(int selectedMonth READ selectedMonth NOTIFY selectionChanged)
    Q_PROPERTY(int selectedDay READ selectedDay NOTIFY selectionChanged)
public:
    explicit DatePickerModel(QObject* parent = nullptr);

    int yearInterval() const { return m_yearInterval; }
    void setYearInterval(int years);
    // Tests fix "today".
    void setToday(QDate today);

    // With today in 2024 and an interval of 10, the range runs from January 1, 2014 to January 1,
    // 2034, both included.
    QDate firstDate() const { return QDate(m_today.year() - m_yearInterval, 1, 1); }
    QDate lastDate() const { return QDate(m_today.year() + m_yearInterval, 1, 1); }
    QDate selected() const { return m_selected; }

    int year() const { return m_page.year(); }
    // QDate counts months from 1, so March is 2 here, while title() prints it as 3.
    int month() const { return m_page.month() - 1; }
    QString title() const;
    bool canPrevious() const;
    bool canNext() const;
    int selectedYear() const { return m_selected.year(); }
    int selectedMonth() const { return m_selected.month() - 1; }
    int selectedDay() const { return m_selected.day(); }

    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();
    Q_INVOKABLE bool isSelectable(int year, int month, int day) const;
    Q_INVOKABLE bool isSelected(int year, int month, int day) const;
    // A day outside the range is ignored without a signal. The shown page does not follow the
    // selection.
    Q_INVOKABLE void select(int year, int month, int day);

signals:
    void rangeChanged();
    void pageChanged();
    void selectionChanged();

private:
    void reset();

    int m_yearInterval = 10;
    QDate m_today;
    // canPrevious() and canNext() compare this directly with the range ends, so it must stay on
    // day 1.
    QDate m_page;  // first day of the shown month
    QDate m_selected;
};
