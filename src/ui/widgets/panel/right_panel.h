#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>

// A right-hand panel a page declares: what it shows (`component`, or a route with
// openRoute), its title and width, and what it answers. The page opens it with the
// properties of the page shown in it, reads that page while it is open (`page`, for its
// signals) and binds the answer as closed(result): the value the shown page emitted as
// done(result); when it was closed by its button, Escape or a tap outside, the shown page's
// `closeResult` property if it has one, else undefined.
// One panel at a time per declaration. A session's end takes the panel away without an
// answer; the declaring page going closes it.
class RightPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* component MEMBER m_component NOTIFY changed)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    // The window's width over the panel's.
    Q_PROPERTY(qreal widthFactor MEMBER m_widthFactor NOTIFY changed)
    // The page shown in the panel; null while closed.
    Q_PROPERTY(QQuickItem* page READ page NOTIFY showingChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)
public:
    explicit RightPanel(QObject* parent = nullptr);
    ~RightPanel() override;

    QQuickItem* page() const;
    bool showing() const { return m_current != nullptr; }

    // Returns the panel (the one already open, if any); null when there is no panel host.
    Q_INVOKABLE QObject* open(const QVariantMap& properties = {});
    // The page of a route, with the route's argument, in place of `component`.
    Q_INVOKABLE QObject* openRoute(const QString& name, const QVariant& argument = {});
    // As the close button.
    Q_INVOKABLE void close();

signals:
    void changed();
    void showingChanged();
    void closed(const QVariant& result);

private slots:
    void panelFinished(const QVariant& result);

private:
    QObject* openWith(QQmlComponent* component, const QVariantMap& properties);
    void settle();

    QPointer<QQmlComponent> m_component;
    QString m_title;
    qreal m_widthFactor = 2.6;
    QPointer<QObject> m_panel;
    // Which panel is the open one, compared only: it may be gone.
    const QObject* m_current = nullptr;
    QQmlComponent* m_routeComponent = nullptr;
};
