/*
 * Opens a panel through the window's host and follows it until it answers or is destroyed. open()
 * and openRoute() both end in openWith(), which calls the host's QML function and connects to the
 * panel it returns; panelFinished() and the destroyed handler both end in settle(). m_panel is for
 * calling the panel, m_current for telling it from an earlier one.
 */
#include "right_panel.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>

#include "manager/app_router.h"
#include "util/log.h"

namespace {
// The window's panel host, which the window registers with DialogHelper at start; read in
// the declaring document, whose imports name the singleton.
QObject* panelHost(QObject* panel) {
    QQmlContext* context = qmlContext(panel);
    if (!context) return nullptr;
    QQmlExpression host(context, panel, QStringLiteral("DialogHelper.host"));
    return host.evaluate().value<QObject*>();
}
}  // namespace

RightPanel::RightPanel(QObject* parent) : QObject(parent) {}

RightPanel::~RightPanel() {
    if (!m_panel) return;
    // Cut first, so that an answer given while closing cannot reach this half-destroyed object.
    disconnect(m_panel, nullptr, this, nullptr);
    QMetaObject::invokeMethod(m_panel, "close");
}

QQuickItem* RightPanel::page() const {
    return m_panel ? m_panel->property("page").value<QQuickItem*>() : nullptr;
}

QObject* RightPanel::open(const QVariantMap& properties) {
    return openWith(m_component, properties);
}

QObject* RightPanel::openRoute(const QString& name, const QVariant& argument) {
    if (m_panel) return m_panel;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) return nullptr;
    const RouteTarget target = AppRouter::instance().generateRoute(name, argument);
    // The component is kept while the same page is asked for. The early return above keeps it from
    // being replaced while a panel is open.
    if (!m_routeComponent || m_routeComponent->url() != target.page) {
        delete m_routeComponent;
        m_routeComponent = new QQmlComponent(engine, target.page, this);
    }
    return openWith(m_routeComponent, target.properties);
}

QObject* RightPanel::openWith(QQmlComponent* component, const QVariantMap& properties) {
    if (m_panel) return m_panel;
    QObject* host = panelHost(this);
    if (!host || !component) {
        qCWarning(lcUi) << "RightPanel: no panel host or nothing to show";
        return nullptr;
    }
    QVariant panel;
    // A QML function with untyped parameters takes and returns QVariant, so each argument is
    // wrapped in one.
    QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QVariant, panel),
                              Q_ARG(QVariant, QVariant::fromValue(component)),
                              Q_ARG(QVariant, m_title), Q_ARG(QVariant, m_widthFactor),
                              Q_ARG(QVariant, properties), Q_ARG(QVariant, QVariant()));
    QObject* opened = panel.value<QObject*>();
    if (!opened) return nullptr;
    m_panel = opened;
    m_current = opened;
    connect(opened, SIGNAL(finished(QVariant)), this, SLOT(panelFinished(QVariant)));
    // Taken away (the session ended) or gone after its answer.
    connect(opened, &QObject::destroyed, this, [this](QObject* gone) {
        // When destroyed is emitted m_panel is already null, so the address in m_current is
        // compared instead. After an answer m_current is null or a newer panel, and the signal
        // changes nothing.
        if (gone == m_current) settle();
    });
    emit showingChanged();
    return opened;
}

void RightPanel::close() {
    // The state is left alone here: it changes once the panel reports finished or is destroyed.
    if (m_panel) QMetaObject::invokeMethod(m_panel, "closeWith", Q_ARG(QVariant, QVariant()));
}

void RightPanel::panelFinished(const QVariant& result) {
    if (sender() != m_current) return;
    // Settled before the answer goes out, so a handler of closed() finds showing false and can
    // open the panel again at once.
    settle();
    emit closed(result);
}

void RightPanel::settle() {
    if (!m_current) return;
    m_current = nullptr;
    m_panel.clear();
    emit showingChanged();
}
