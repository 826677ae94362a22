#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

#include "model/entity/account_records.h"
#include "model/entity/app_remote_version_info.h"
#include "view_model/base/base_model.h"

class UserService;
class AppVersionService;

// The settings body: news notifications, the cache, the version and its check.
class SystemSettingsModel : public BaseModel {
    Q_OBJECT
    Q_PROPERTY(QString cacheSizeText READ cacheSizeText NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
    Q_PROPERTY(bool hasNewVersion READ hasNewVersion NOTIFY changed)
    Q_PROPERTY(bool newsNotify READ newsNotify NOTIFY changed)
public:
    explicit SystemSettingsModel(QObject* parent = nullptr)
        : SystemSettingsModel(nullptr, nullptr, parent) {}
    SystemSettingsModel(UserService* users, AppVersionService* versions, QObject* parent = nullptr);

    // The stored news flag, the version and the cache size, then the version check.
    Q_INVOKABLE void initData();
    Q_INVOKABLE void checkUpdate();
    // "0" on, "1" off; the user is refreshed after. A failure says so and keeps the flag.
    Q_INVOKABLE bool setNewsNotify(bool on);
    // Only the application's own cache folder; "已空全部缓存" follows.
    Q_INVOKABLE void clearCacheFile();

    QString cacheSizeText() const { return m_cacheSize; }
    QString versionText() const { return m_version; }
    bool hasNewVersion() const { return m_info && m_info->offersUpdate(); }
    const std::optional<AppRemoteVersionInfo>& versionInfo() const { return m_info; }
    bool newsNotify() const { return m_newsNotify; }
    // Where the cache lives; tests point it elsewhere.
    void setCacheDir(const QString& dir) { m_cacheDir = dir; }

signals:
    void newsNotifyChanged(bool ok);
    void cacheCleared();

private:
    void loadCacheSize();

    QString m_cacheSize = QStringLiteral("0K");
    QString m_version = QStringLiteral("1.0.0");
    std::optional<AppRemoteVersionInfo> m_info;
    bool m_newsNotify = true;
    QString m_cacheDir;
    RequestSlot m_check{this};
};

// Recent logins: this device first, marked; every other row can be removed.
class LoginDeviceModel : public BaseModel {
    Q_OBJECT
    // Rows as {brandLine, detailLine, deviceId, removable}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit LoginDeviceModel(QObject* parent = nullptr) : LoginDeviceModel(nullptr, parent) {}
    explicit LoginDeviceModel(UserService* users, QObject* parent = nullptr);

    Q_INVOKABLE void initData();
    // Under the progress overlay; the list reloads after. A failure says so and keeps the list.
    Q_INVOKABLE bool removeDevice(const QString& deviceId);

    // This device's record (marked) moved to the front, the first one taking its place.
    static QList<RecentLoginDevice> ordered(QList<RecentLoginDevice> list,
                                            const QString& thisDevice);
    const QList<RecentLoginDevice>& devices() const { return m_devices; }
    QVariantList rows() const;
    void setThisDevice(const QString& id) { m_thisDevice = id; }

private:
    void load(bool busy);

    QList<RecentLoginDevice> m_devices;
    QString m_thisDevice;
    RequestSlot m_load{this};
};

// One step of the phone change: the code sent to one number and its identifier, which is
// forgotten when a new code is asked for and with the page.
class UpdatePhoneModel : public BaseModel {
    Q_OBJECT
    Q_PROPERTY(bool hasCode READ hasCode NOTIFY changed)
public:
    explicit UpdatePhoneModel(QObject* parent = nullptr) : UpdatePhoneModel(nullptr, parent) {}
    explicit UpdatePhoneModel(UserService* users, QObject* parent = nullptr);

    // Step 1 checks the number against the signed-in user's; step 2 only that there is one.
    // The first problem's message, or none.
    static std::optional<QString> numberProblem(const QString& phone, const QString& ownMobile,
                                                bool mustBeOwn);
    // codeSent() on success.
    Q_INVOKABLE bool sendSmsCode(const QString& phone);
    // "验证码错误" without a code asked for; codeChecked() on success.
    Q_INVOKABLE bool invalidSmsCode(const QString& code);
    // "验证码错误" without a code asked for; phoneUpdated() on success, after which the
    // session ends ("Logout").
    Q_INVOKABLE bool updatePhone(const QString& phone, const QString& code);
    bool hasCode() const { return m_msgId.has_value(); }

signals:
    void codeSent();
    void codeChecked();
    void phoneUpdated();

private:
    std::optional<QString> m_msgId;
};

// Cancelling the account; the platform checks the conditions and names the one that fails.
class AccountCancellationModel : public BaseModel {
    Q_OBJECT
public:
    explicit AccountCancellationModel(QObject* parent = nullptr)
        : AccountCancellationModel(nullptr, parent) {}
    explicit AccountCancellationModel(UserService* users, QObject* parent = nullptr);

    // Under the progress overlay; cancelled() and "Logout" on success.
    Q_INVOKABLE bool cancelAccount();

signals:
    void cancelled();
};

// Whether the case tab is covered until the user's certification has succeeded. Hidden
// until an answer says otherwise; a failed question changes nothing.
class CertificationPromptModel : public BaseModel {
    Q_OBJECT
    Q_PROPERTY(bool shows READ shows NOTIFY changed)
public:
    explicit CertificationPromptModel(QObject* parent = nullptr)
        : CertificationPromptModel(nullptr, parent) {}
    explicit CertificationPromptModel(UserService* users, QObject* parent = nullptr);

    // Asks only while an organisation is selected.
    Q_INVOKABLE void load();
    bool shows() const;

private:
    bool m_succeeded = true;
    RequestSlot m_load{this};
};
