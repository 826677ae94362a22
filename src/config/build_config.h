#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

// The build record: product title, flavor and the server addresses that follow from it.
class BuildConfig : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BuildConfig)
    QML_SINGLETON
    Q_PROPERTY(QString appTitle READ appTitle CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString baseUrl READ baseUrl NOTIFY flavorChanged)
    Q_PROPERTY(QString userAgreementUrl READ userAgreementUrl NOTIFY flavorChanged)
    Q_PROPERTY(QString privacyAgreementUrl READ privacyAgreementUrl NOTIFY flavorChanged)
    Q_PROPERTY(QString downloadUrl READ downloadUrl CONSTANT)

public:
    enum class Flavor { production, staging, develop };
    Q_ENUM(Flavor)

    static BuildConfig& instance();
    static BuildConfig* create(QQmlEngine*, QJSEngine*);

    QString appTitle() const { return QStringLiteral("衡舟调解"); }
    QString appName() const { return QStringLiteral("kestrelmed"); }
    QString versionCode() const { return QStringLiteral("6"); }
    QString downloadUrl() const;

    Flavor flavor() const { return m_flavor; }
    void setFlavor(Flavor flavor);
    // The flavor this build was configured to run with.
    static Flavor configuredFlavor();
    static QString flavorText(Flavor flavor);
    static bool flavorFromName(const QString& name, Flavor* out);

    QString baseUrl() const;
    QString socketUrl() const;
    QString userAgreementUrl() const;
    QString privacyAgreementUrl() const;

    // Tests point the client at a local platform on a free port.
    void setBaseUrlOverride(const QString& url);
    QString baseUrlOverride() const { return m_baseUrlOverride; }

signals:
    void flavorChanged();

private:
    BuildConfig() = default;
    QString agreementBase() const;

    Flavor m_flavor = Flavor::develop;
    QString m_baseUrlOverride;
};
