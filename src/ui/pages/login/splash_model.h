#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>

#include "view_model/base/base_model.h"

class CompanySelectModel;
class UserModel;

// The first page's decisions: the agreement once, then the automatic login or the login page.
class SplashModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SplashModel(QObject* parent = nullptr);
    // For tests: other root models.
    SplashModel(UserModel* userModel, CompanySelectModel* companies = nullptr,
                QObject* parent = nullptr);

    // Ends the process when the agreement is declined; tests replace it.
    static void setExitHook(std::function<void(int)> hook);

    // After the first frame.
    Q_INVOKABLE void start();
    // The agreement sheet's answer: true accepted; false or none (closed) ends the process.
    Q_INVOKABLE void agreementAnswered(const QVariant& accepted);

signals:
    void agreementNeeded();
    // The route that replaces the splash page: "login" or "/".
    void leave(const QString& route);

private:
    void restoreSession();
};
