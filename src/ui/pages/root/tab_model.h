#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

// The selected tab of the root frame. Whoever cares about a change listens to pageChanged.
class TabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
public:
    static constexpr int kCaseTab = 1;

    using QObject::QObject;

    int selectedIndex() const { return m_selectedIndex; }

    Q_INVOKABLE void changeSelectPage(int index);
    // The frame's own selection: also reloads the organisations on tabs 0, 1 and 2.
    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void showCasePage(const QString& status);
    // The status asked for by showCasePage, once.
    Q_INVOKABLE QString getInitCaseStatus();
    // The same, as the index of the case tab's status tab; -1 when none was asked for.
    Q_INVOKABLE int takeInitCaseTab();

signals:
    void selectedIndexChanged();
    void pageChanged(int index);
    void organisationsReloadRequested();

private:
    int m_selectedIndex = 0;
    QString m_initCaseStatus;
};
