#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

// The selected tab of the root frame and who wants to hear when it changes.
class TabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
public:
    using Listener = std::function<void(int)>;
    static constexpr int kCaseTab = 1;

    explicit TabModel(QObject* parent = nullptr);
    ~TabModel() override;

    // The model of the frame currently shown, if any (pages reach it to switch tabs).
    static TabModel* current();

    int selectedIndex() const { return m_selectedIndex; }

    // Listeners are identified by the id returned, for removal.
    int addPageChangedListener(Listener listener);
    void removePageChangedListener(int id);
    void setPageChangedCallback(Listener callback) { m_callback = std::move(callback); }

    Q_INVOKABLE void changeSelectPage(int index);
    // The frame's own selection: also reloads the organisations on tabs 0, 1 and 2.
    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void showCasePage(const QString& status);
    Q_INVOKABLE QString getInitCaseStatus();
    void dispose();

signals:
    void selectedIndexChanged();
    void pageChanged(int index);
    void organisationsReloadRequested();

private:
    int m_selectedIndex = 0;
    int m_nextListenerId = 1;
    std::vector<std::pair<int, Listener>> m_listeners;
    Listener m_callback;
    QString m_initCaseStatus;
};
