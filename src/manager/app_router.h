#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QObject>
#include <QUrl>
#include <QVariant>

class QQmlEngine;
class QJSEngine;
struct RouteTarget;

// The route table: route names to pages, their arguments and transitions. The root
// navigator and every tab navigator open pages by name through it.
class AppRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Transition { None, Page, FullScreenDialog };
    Q_ENUM(Transition)

    struct Route {
        QUrl page;
        Transition transition = Transition::Page;
        // Name of the page property that receives the argument; empty: no argument;
        // kSpread: the argument is a map whose entries are the page's properties.
        QString argumentProperty;
    };

    static inline const QString kSpread = QStringLiteral("*");

    static inline const QString kSplash = QStringLiteral("splash");
    static inline const QString kRoot = QStringLiteral("/");
    static inline const QString kLogin = QStringLiteral("login");
    static inline const QString kRegister = QStringLiteral("register");
    static inline const QString kBigImagePreview = QStringLiteral("bigImagePreview");
    static inline const QString kExternalMediationDetail =
        QStringLiteral("externalMediationDetail");
    static inline const QString kNewsList = QStringLiteral("newsList");
    static inline const QString kOrganization = QStringLiteral("organization");
    static inline const QString kAddressList = QStringLiteral("addressList");
    static inline const QString kAddressListSelect = QStringLiteral("addressListSelect");
    static inline const QString kPersonInfo = QStringLiteral("personInfo");
    static inline const QString kBankCardDetail = QStringLiteral("bankCardDetail");
    static inline const QString kBankCardAddVerifyPhone = QStringLiteral("bankCardAddVerifyPhone");

    static AppRouter& instance();
    static AppRouter* create(QQmlEngine*, QJSEngine*);

    // Pages register themselves as they are built; a name nobody registered opens the
    // "No route defined for" page.
    void registerRoute(const QString& name, const Route& route);
    bool hasRoute(const QString& name) const { return m_routes.contains(name); }

    // What a StackView push of the route needs.
    Q_INVOKABLE RouteTarget generateRoute(const QString& name, const QVariant& argument = {}) const;

    // Debug trace of a tab navigator's route.
    Q_INVOKABLE void noteNavigator(const QString& name) const;

    // Asks the root navigator to show `name` alone (sign-in, sign-out).
    Q_INVOKABLE void replaceAllOnRoot(const QString& name);

signals:
    void rootReplaceRequested(const QString& name);

private:
    AppRouter();
    QHash<QString, Route> m_routes;
};

// A typed result, so QML reads the fields with their types known.
struct RouteTarget {
    Q_GADGET
    QML_VALUE_TYPE(routeTarget)
    Q_PROPERTY(QUrl page MEMBER page)
    Q_PROPERTY(QVariantMap properties MEMBER properties)
    Q_PROPERTY(int transition MEMBER transition)  // an AppRouter::Transition
public:
    QUrl page;
    QVariantMap properties;
    int transition = int(AppRouter::Transition::Page);
};
