#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "model/entity/app_remote_version_info.h"

// What the update dialog offers: "取消" and the back key only for an update that is not
// forced; "立即更新" opens the download address in the browser and leaves the dialog open.
class UpdateDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppRemoteVersionInfo info READ info WRITE setInfo NOTIFY infoChanged)
    Q_PROPERTY(QString content READ content NOTIFY infoChanged)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY infoChanged)
public:
    using QObject::QObject;

    const AppRemoteVersionInfo& info() const { return m_info; }
    void setInfo(const AppRemoteVersionInfo& info);
    QString content() const { return m_info.content; }
    bool canCancel() const { return !m_info.isForce; }

    // Only http and https addresses are opened; anything else shows "打开链接失败！".
    Q_INVOKABLE bool openDownload() const;

signals:
    void infoChanged();

private:
    AppRemoteVersionInfo m_info;
};
