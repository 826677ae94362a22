/*
 * Turns QML warnings into test failures. Messages come in through the installed message handler
 * and through the engine's warnings signal; both filter with isFailing() and end in record(),
 * which fails the running test function or keeps the message for reportStray(). One shared State
 * holds the handler to pass messages on to and what was already reported. install() is called once
 * before the application exists and again when it does, since only then can the event filter be
 * attached.
 */
#include "qml_warning_guard.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQmlError>
#include <QSet>
#include <QTest>
#include <QThread>
#include <cstdio>

namespace QmlWarningGuard {
namespace {
// What QML says when a page is wrong.
const QStringList kFailing = {
    QStringLiteral("TypeError"),
    QStringLiteral("ReferenceError"),
    QStringLiteral("Binding loop detected"),
    QStringLiteral("Cannot assign"),
    QStringLiteral("Unable to assign"),
    QStringLiteral("Cannot read property"),
    QStringLiteral("Cannot instantiate"),
    QStringLiteral("Component is not ready"),
    QStringLiteral("Cannot anchor"),
    QStringLiteral("non-existent property"),
    QStringLiteral("is not a function"),
    QStringLiteral("Cannot call method"),
};

struct State {
    // The handler that ours displaced, to which messages are passed on while a test runs.
    QtMessageHandler next = nullptr;
    QStringList stray;
    // What the current test function already failed on: each warning arrives on both ways.
    QByteArray function;
    // Cleared when the test function changes; the data rows of one function share it.
    QSet<QString> reported;
    bool inHandler = false;
};

State& state() {
    static State s;
    return s;
}

// Ends in one of two places: a failure of the current test function, or the stray list when no
// function is running. Both drop repeats of the same text.
void record(const QString& message) {
    State& s = state();
    const char* function = QTest::currentTestFunction();
    if (!function) {
        if (!s.stray.contains(message)) s.stray << message;
        return;
    }
    if (s.function != function) {
        s.function = function;
        s.reported.clear();
    }
    if (s.reported.contains(message)) return;
    s.reported.insert(message);
    // qFail() marks the failure but does not leave the test function, so the code that caused the
    // warning carries on.
    QTest::qFail(qPrintable(QStringLiteral("QML warning: ") + message), __FILE__, __LINE__);
}

// False while there is no application, so a message printed that early is passed on but not
// recorded.
bool onGuiThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    State& s = state();
    if (s.inHandler) {
        // Handed back to us by the handler below: print it ourselves.
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        return;
    }
    // Set before record() and the next handler are called, as either may print a message itself;
    // that message then takes the branch above instead of recursing.
    s.inHandler = true;
    if ((type == QtWarningMsg || type == QtCriticalMsg) && onGuiThread() &&
        isFailing(QString::fromLatin1(context.category ? context.category : "default"), message))
        record(message);
    // Qt Test's handler logs only while a test runs; it must not see a message after it
    // stopped logging.
    if (s.next && QTest::currentTestFunction())
        s.next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    s.inHandler = false;
}

// Puts the handler back on top whenever another (Qt Test's) took its place.
class Restacker : public QObject {
public:
    // The filter sits on the application object, so it sees events before their receivers do.
    // Installing returns the handler that was active: if it is ours nothing changed, otherwise it
    // becomes the new next. Storing our own handler there would lose Qt Test's. The event itself
    // is let through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QtMessageHandler previous = qInstallMessageHandler(handler);
        if (previous != handler) state().next = previous;
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

// Both the category and the text must fit. "qt.qml.binding" with "TypeError: ..." fails a test;
// the same text under "qt.network" does not. The match is a case-sensitive search anywhere in the
// message.
bool isFailing(const QString& category, const QString& message) {
    const bool qmlCategory = category == QLatin1String("default") ||
                             category == QLatin1String("qml") || category == QLatin1String("js") ||
                             category.startsWith(QLatin1String("qt.qml")) ||
                             category.startsWith(QLatin1String("qt.quick"));
    if (!qmlCategory) return false;
    for (const QString& pattern : kFailing)
        if (message.contains(pattern)) return true;
    return false;
}

// Can be called again: our own handler is not stored as next, and Qt keeps a filter that is
// installed twice only once.
void install() {
    State& s = state();
    const QtMessageHandler previous = qInstallMessageHandler(handler);
    if (previous != handler) s.next = previous;
    if (QCoreApplication::instance()) {
        static Restacker restacker;
        QCoreApplication::instance()->installEventFilter(&restacker);
    }
}

void watch(QQmlEngine* engine) {
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors)
            if (isFailing(QStringLiteral("qml"), error.toString())) record(error.toString());
    });
}

// The count is added to the exit code in main, so a run with passing tests still fails when a
// stray warning came.
int reportStray() {
    const QStringList& stray = state().stray;
    for (const QString& message : stray)
        std::fprintf(stderr, "FAIL!  : QML warning outside a test function: %s\n",
                     qPrintable(message));
    return int(stray.size());
}
}  // namespace QmlWarningGuard

namespace {
// Asked before each forwarded call, because a setup object may lack any of these methods and
// invokeMethod() prints a warning for a missing one. The text must be the normalised signature,
// without spaces or parameter names.
bool has(QObject* object, const char* method) {
    return object->metaObject()->indexOfMethod(method) >= 0;
}
}  // namespace

void GuardedQuickTestSetup::applicationAvailable() {
    // The application exists now: the guard can follow Qt Test's handler.
    QmlWarningGuard::install();
    if (has(m_setup, "applicationAvailable()"))
        QMetaObject::invokeMethod(m_setup, "applicationAvailable");
}

void GuardedQuickTestSetup::qmlEngineAvailable(QQmlEngine* engine) {
    QmlWarningGuard::watch(engine);
    if (has(m_setup, "qmlEngineAvailable(QQmlEngine*)"))
        QMetaObject::invokeMethod(m_setup, "qmlEngineAvailable", Q_ARG(QQmlEngine*, engine));
}

void GuardedQuickTestSetup::cleanupTestCase() {
    if (has(m_setup, "cleanupTestCase()")) QMetaObject::invokeMethod(m_setup, "cleanupTestCase");
}
