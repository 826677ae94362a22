#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QUrl>

#include "view_model/base/base_model.h"

class UserService;
class FileService;

// The electronic service certificate: its front and back pictures as the file service keeps
// them, shown and saved byte for byte. Pictures that do not decode are an error, not a blank.
class ElectronicCertificateModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl frontSource READ frontSource NOTIFY changed)
    Q_PROPERTY(QUrl backSource READ backSource NOTIFY changed)
    Q_PROPERTY(bool hasBack READ hasBack NOTIFY changed)
    Q_PROPERTY(QString frontName READ frontName CONSTANT)
    Q_PROPERTY(QString backName READ backName CONSTANT)
public:
    static inline const QString kFrontName = QStringLiteral("志愿者服务证正面.jpg");
    static inline const QString kBackName = QStringLiteral("志愿者服务证背面.jpg");

    explicit ElectronicCertificateModel(QObject* parent = nullptr)
        : ElectronicCertificateModel(nullptr, nullptr, parent) {}
    ElectronicCertificateModel(UserService* users, FileService* files, QObject* parent = nullptr);

    Q_INVOKABLE void loadCertificationInfo();
    // The chosen file gets the picture's bytes as they are ("下载成功" / "下载失败").
    Q_INVOKABLE bool saveFront(const QUrl& file);
    Q_INVOKABLE bool saveBack(const QUrl& file);
    // Writes bytes to path whole or not at all; false on any failure.
    static bool writeFile(const QString& path, const QByteArray& bytes);

    QUrl frontSource() const { return m_frontSource; }
    QUrl backSource() const { return m_backSource; }
    bool hasBack() const { return !m_back.isEmpty(); }
    QString frontName() const { return kFrontName; }
    QString backName() const { return kBackName; }
    const QByteArray& front() const { return m_front; }
    const QByteArray& back() const { return m_back; }

private:
    static QUrl sourceOf(const QByteArray& bytes);
    bool save(const QUrl& file, const QByteArray& bytes);

    QByteArray m_front;
    QByteArray m_back;
    // Encoded once when the bytes arrive, not at every read of the properties.
    QUrl m_frontSource;
    QUrl m_backSource;
    RequestSlot m_load{this};
};
