#pragma once

#include <QObject>
#include <QStringList>

class QQmlEngine;

// Fails the running test on a QML warning (a TypeError, a binding loop, a component that
// cannot be made, ...): the warning becomes a failure of the test function it came in. One
// that comes outside any test function (while a test document is made, between functions) is
// printed and counted at the end, so the run fails all the same.
//
// Both ways a warning travels are watched: the engine's warnings signal, and the message
// handler for what QML prints with qWarning (QQmlComponent's "Component is not ready").
// Qt Test installs its own message handler when it starts logging; the guard puts itself
// back on top of it at the next event and hands every message on.
namespace QmlWarningGuard {
void install();
void watch(QQmlEngine* engine);
// Prints the warnings that came outside test functions; returns how many.
int reportStray();
// Whether a message is one of the warnings that fail a test.
bool isFailing(const QString& category, const QString& message);
}  // namespace QmlWarningGuard

// For Qt Quick Test mains: the suite's setup object, with the guard around it.
class GuardedQuickTestSetup : public QObject {
    Q_OBJECT
public:
    explicit GuardedQuickTestSetup(QObject* setup) : m_setup(setup) {}

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine* engine);
    void cleanupTestCase();

private:
    QObject* m_setup;
};

// Qt Quick Test mains (km_add_quick_test includes this header first in each): Qt's
// QUICK_TEST_MAIN_WITH_SETUP, with the guard around the run.
#ifdef QUICK_TEST_SOURCE_DIR
#include <QtQuickTest>

#define KM_QUICK_TEST_MAIN_WITH_SETUP(name, SetupClass)                                     \
    int main(int argc, char** argv) {                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                          \
        QmlWarningGuard::install();                                                         \
        SetupClass setup;                                                                   \
        GuardedQuickTestSetup guarded(&setup);                                              \
        const int failures =                                                                \
            quick_test_main_with_setup(argc, argv, #name, QUICK_TEST_SOURCE_DIR, &guarded); \
        return failures + QmlWarningGuard::reportStray();                                   \
    }
#undef QUICK_TEST_MAIN_WITH_SETUP
#define QUICK_TEST_MAIN_WITH_SETUP(name, SetupClass) KM_QUICK_TEST_MAIN_WITH_SETUP(name, SetupClass)
#undef QUICK_TEST_MAIN
#define QUICK_TEST_MAIN(name) KM_QUICK_TEST_MAIN_WITH_SETUP(name, QObject)
#endif
