/*
 * Resolves a route name and an argument into the page URL, initial properties and transition a
 * navigator needs. The constructor fills the table with the built-in routes, registerRoute can
 * extend it later, and generateRoute only reads it. The router holds no navigator itself:
 * replaceAllOnRoot just emits a signal, so a page changes only if something is connected to it.
 */
#include "manager/app_router.h"

#include <QQmlEngine>

#include "util/log.h"

namespace {
QUrl page(const char* path) {
    return QUrl(QStringLiteral("qrc:/Kestrelmed/") + QLatin1String(path));
}
}  // namespace

AppRouter::AppRouter() {
    using T = Transition;
    registerRoute(kSplash, {page("ui/pages/login/SplashPage.qml"), T::None, {}});
    registerRoute(kRoot, {page("ui/pages/root/TabPage.qml"), T::None, {}});
    registerRoute(kLogin, {page("ui/pages/login/LoginPage.qml"), T::FullScreenDialog, {}});
    registerRoute(kRegister, {page("ui/pages/login/RegisterPage.qml"), T::Page, {}});
    registerRoute(kBigImagePreview, {page("ui/widgets/file/BigImagePage.qml"), T::Page, kSpread});
    registerRoute(kExternalMediationDetail,
                  {page("ui/pages/case/detail/ExternalMediationDetailPage.qml"), T::Page,
                   QStringLiteral("info")});
    registerRoute(kNewsList, {page("ui/pages/news/NewsListPage.qml"), T::Page, {}});
    registerRoute(kOrganization, {page("ui/pages/addressbook/OrganSearchPage.qml"), T::Page, {}});
    registerRoute(kAddressList, {page("ui/pages/addressbook/AddressBookPage.qml"), T::Page, {}});
    registerRoute(kAddressListSelect,
                  {page("ui/pages/addressbook/AddressListSearchPage.qml"), T::Page, {}});
    registerRoute(kPersonInfo, {page("ui/pages/mine/PersonInfoPage.qml"), T::Page, {}});
    registerRoute(kBankCardDetail, {page("ui/pages/earnings/BankCardDetailPage.qml"), T::Page,
                                    QStringLiteral("card")});
    registerRoute(kBankCardAddVerifyPhone,
                  {page("ui/pages/earnings/BankCardAddVerifyPhonePage.qml"), T::Page,
                   QStringLiteral("phone")});
}

AppRouter& AppRouter::instance() {
    static AppRouter* router = new AppRouter;
    return *router;
}

AppRouter* AppRouter::create(QQmlEngine*, QJSEngine*) {
    // Keeps the QML engine from deleting the router that instance() goes on handing out.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void AppRouter::registerRoute(const QString& name, const Route& route) {
    // insert overwrites, so registering a name twice leaves the later route in place.
    m_routes.insert(name, route);
}

RouteTarget AppRouter::generateRoute(const QString& name, const QVariant& argument) const {
    // A map argument prints as empty text, since QVariant does not convert maps to strings.
    qCDebug(lcUi).noquote() << "arguments：" + argument.toString();
    QVariantMap properties;
    const auto it = m_routes.constFind(name);
    // An unknown name still yields a page to push: the argument is dropped and the name travels on
    // as routeName.
    if (it == m_routes.constEnd()) {
        properties.insert(QStringLiteral("routeName"), name);
        return {page("ui/pages/root/UnknownRoutePage.qml"), properties, int(Transition::Page)};
    }
    // With kBigImagePreview the map's own entries become the properties, and an argument that is
    // no map gives none. With kBankCardDetail an argument x becomes {"card": x}; if it is invalid
    // the entry is left out, so the page keeps its own initial value.
    if (it->argumentProperty == kSpread)
        properties = argument.toMap();
    else if (!it->argumentProperty.isEmpty() && argument.isValid())
        properties.insert(it->argumentProperty, argument);
    return {it->page, properties, int(it->transition)};
}

void AppRouter::replaceAllOnRoot(const QString& name) {
    emit rootReplaceRequested(name);
}

void AppRouter::noteNavigator(const QString& name) const {
    qCDebug(lcUi).noquote() << "Navigator:" + name;
}
