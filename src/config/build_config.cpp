/*
 * Works out which server the client talks to. A compile-time flavor name and an optional override
 * feed baseUrl, and the socket and agreement addresses are derived from its result, so they follow
 * either setting. A changed flavor or a set override emits flavorChanged, which makes QML bindings
 * on the base and agreement addresses read them again. The state lives in one shared instance,
 * whose flavor is develop until setFlavor is called.
 */
#include "config/build_config.h"

#include <QQmlEngine>

#include "config/build_settings.h"

BuildConfig& BuildConfig::instance() {
    static BuildConfig* config = new BuildConfig;
    return *config;
}

BuildConfig* BuildConfig::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine would own the returned singleton and delete it on shutdown,
    // leaving instance() with a dangling object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString BuildConfig::downloadUrl() const {
    return QStringLiteral(KESTRELMED_DOWNLOAD_HOST) + QStringLiteral("/index.html#download");
}

void BuildConfig::setFlavor(Flavor flavor) {
    if (m_flavor == flavor) return;
    m_flavor = flavor;
    emit flavorChanged();
}

BuildConfig::Flavor BuildConfig::configuredFlavor() {
    Flavor flavor = Flavor::production;
    // An unknown name leaves flavor untouched, so the build falls back to production.
    flavorFromName(QStringLiteral(KESTRELMED_FLAVOR), &flavor);
    return flavor;
}

QString BuildConfig::flavorText(Flavor flavor) {
    switch (flavor) {
        case Flavor::production:
            return QStringLiteral("Flavor.production");
        case Flavor::staging:
            return QStringLiteral("Flavor.staging");
        case Flavor::develop:
            return QStringLiteral("Flavor.develop");
    }
    return {};
}

bool BuildConfig::flavorFromName(const QString& name, Flavor* out) {
    if (name == u"production")
        *out = Flavor::production;
    else if (name == u"staging")
        *out = Flavor::staging;
    else if (name == u"develop")
        *out = Flavor::develop;
    else
        return false;
    return true;
}

QString BuildConfig::baseUrl() const {
    if (!m_baseUrlOverride.isEmpty()) return m_baseUrlOverride;
    switch (m_flavor) {
        case Flavor::production:
            return QStringLiteral("https://") + QStringLiteral(KESTRELMED_PRODUCTION_HOST) +
                   QStringLiteral("/api");
        case Flavor::staging:
            return QStringLiteral("http://") + QStringLiteral(KESTRELMED_STAGING_HOST) +
                   QStringLiteral(":8080/api");
        case Flavor::develop:
            return QStringLiteral("http://") + QStringLiteral(KESTRELMED_DEVELOP_HOST) +
                   QStringLiteral(":8080/api");
    }
    return {};
}

QString BuildConfig::socketUrl() const {
    const QString base = baseUrl();
    // For a staging base, at is 4: mid(4) keeps everything from "://" on, and "ws" takes the place
    // of "http". A base without a scheme gets "://" put in front.
    const qsizetype at = base.indexOf(QStringLiteral("://"));
    // The socket carries the session token: over an encrypted API it must be encrypted too.
    const QString scheme =
        base.startsWith(QStringLiteral("https:")) ? QStringLiteral("wss") : QStringLiteral("ws");
    return scheme + (at < 0 ? QStringLiteral("://") + base : base.mid(at)) +
           QStringLiteral("/web-socket/ws");
}

// Starts from baseUrl, so an override moves the agreement pages too. A base ending in ":8080/api"
// comes out ending in ":8080".
QString BuildConfig::agreementBase() const {
    QString base = baseUrl();
    base.replace(QStringLiteral(":19443"), QStringLiteral(":8000"));
    base.remove(QStringLiteral("/api"));
    return base;
}

QString BuildConfig::userAgreementUrl() const {
    return agreementBase() + QStringLiteral("/staticResource/mediate/userAgreement.html");
}

QString BuildConfig::privacyAgreementUrl() const {
    return agreementBase() + QStringLiteral("/staticResource/mediate/privacyAgreement.html");
}

void BuildConfig::setBaseUrlOverride(const QString& url) {
    m_baseUrlOverride = url;
    // There is no equality check, so setting the same URL again still notifies. An empty url
    // brings the flavor's address back.
    emit flavorChanged();
}
