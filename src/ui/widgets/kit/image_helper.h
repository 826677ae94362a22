#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>

class QQmlEngine;
class QJSEngine;

// Where a picture named by a page comes from: the default avatar, an asset of the
// application, the platform's file service or the web, or a local file.
class ImageHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Kind { DefaultAvatar, Asset, Network, LocalFile, Missing };
    Q_ENUM(Kind)

    static ImageHelper* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static ImageHelper::Kind kindOf(const QString& path);
    // What an Image shows for the path; empty for a local file that does not exist.
    Q_INVOKABLE static QUrl sourceFor(const QString& path);
    // A file identifier (anything not starting with "http") becomes its preview address.
    Q_INVOKABLE static QUrl netImageUrl(const QString& address);
    static QUrl defaultAvatar() {
        return QUrl(QStringLiteral("qrc:/assets/images/icon_avatar_def.png"));
    }

private:
    explicit ImageHelper(QObject* parent = nullptr) : QObject(parent) {}
};
