#include "splash_model.h"

#include <QCoreApplication>

#include "manager/app_router.h"
#include "manager/sp_helper.h"
#include "util/device.h"
#include "util/log.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

namespace {
std::function<void(int)>& exitHook() {
    // Leaving the event loop ends runMyApp and with it the process, with this code.
    static std::function<void(int)> hook = [](int code) { QCoreApplication::exit(code); };
    return hook;
}
}  // namespace

SplashModel::SplashModel(QObject* parent) : BaseModel(parent) {}
SplashModel::SplashModel(UserModel* userModel, CompanySelectModel* companies, QObject* parent)
    : BaseModel(parent) {
    provide(userModel);
    provide(companies);
}

void SplashModel::setExitHook(std::function<void(int)> hook) {
    exitHook() = std::move(hook);
}

void SplashModel::start() {
    if (!SpHelper::getUserAgree()) {
        emit agreementNeeded();
        return;
    }
    restoreSession();
}

void SplashModel::agreementAnswered(const QVariant& accepted) {
    if (!(accepted.isValid() && accepted.toBool())) {
        qCInfo(lcApp) << "user agreement declined";
        exitHook()(0);
        return;
    }
    SpHelper::setUserAgree();
    // A first start always goes to the login page.
    emit leave(AppRouter::kLogin);
}

void SplashModel::restoreSession() {
    if (!service<UserModel>().isLogin()) {
        emit leave(AppRouter::kLogin);
        return;
    }
    // Signed in again, then the organisations, then the root frame with them in place.
    service<UserModel>()
        .autoLogin()
        .andThen([this](bool ok) {
            if (!ok) return Future<bool>::ready(false);
            return service<CompanySelectModel>().preLoad().map([](const Done&) { return true; });
        })
        .then(this, [this](bool ok) { emit leave(ok ? AppRouter::kRoot : AppRouter::kLogin); });
}
