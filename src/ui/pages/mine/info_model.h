#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>

#include "model/entity/user_info.h"
#include "view_model/base/base_model.h"

class UserService;
class FileService;

// The personal details: a working copy of the signed-in user, changed one field at a time and
// sent whole. A failed save puts the saved value back, so the page never shows what was not
// kept.
class InfoModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString mobile READ mobile NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString orderStatusText READ orderStatusText NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString organisationNames READ organisationNames NOTIFY organisationsChanged)
    Q_PROPERTY(QStringList receiveChoices READ receiveChoices CONSTANT)
public:
    explicit InfoModel(QObject* parent = nullptr) : InfoModel(nullptr, nullptr, parent) {}
    InfoModel(UserService* users, FileService* files, QObject* parent = nullptr);

    // The user refreshed, then taken as the working copy; failures are ignored.
    Q_INVOKABLE void initData();

    // Each runs under the progress overlay; true when the action started. updated(ok) follows.
    Q_INVOKABLE bool upAvatar(const QString& path);
    Q_INVOKABLE bool upNickName(const QString& name);
    // 0 takes orders ("接单"), 1 stops ("停止接单"); the status already held sends nothing.
    Q_INVOKABLE bool upReceiveStatus(int choice);
    Q_INVOKABLE bool upUserDesc(const QString& text);
    // False (with its toast) when the name may not be changed any more.
    Q_INVOKABLE bool mayEditName();

    QString avatar() const { return m_copy.headImgUrl.value_or(QString()); }
    QString mobile() const { return m_copy.mobile.value_or(QString()); }
    QString name() const { return m_copy.employeeName.value_or(QString()); }
    QString orderStatusText() const;
    QString description() const { return m_copy.description.value_or(QString()); }
    QString organisationNames() const;
    QStringList receiveChoices() const;
    const UserInfo& workingCopy() const { return m_copy; }

signals:
    void organisationsChanged();
    void updated(bool ok);

private:
    bool save(UserInfo changed, const QString& avatarPath = {});
    void takeStoredUser();

    UserInfo m_copy;
};

// The one-field editor: "确定" with nothing typed shows the hint, else hands the text on.
class InfoAttributeEditModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString hint MEMBER m_hint NOTIFY hintChanged)
    Q_PROPERTY(int maxLength MEMBER m_maxLength NOTIFY hintChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY textChanged)
public:
    using BaseModel::BaseModel;
    QString text() const { return m_text; }
    void setText(const QString& text);
    QString counterText() const;
    Q_INVOKABLE void confirm();

signals:
    void textChanged();
    void hintChanged();
    void accepted(const QString& text);

private:
    QString m_text;
    QString m_hint;
    int m_maxLength = 0;  // 0: no limit
};
