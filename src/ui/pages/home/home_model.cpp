/*
 * Loads the notices and the selected organisation's figures through separate request slots, so
 * neither waits for the other. initData and refresh start both, and a switch of organisation in
 * the session clears the figures and starts both again. The text getters compute from
 * m_performance on each read, with a default record when it is empty, so each change of it must be
 * followed by notifyListeners. The version check runs on its own timer and reports only through a
 * signal or the debug log.
 */
#include "ui/pages/home/home_model.h"

#include <QTimer>

#include "manager/platform_utils.h"
#include "manager/session.h"
#include "net/service/app_version_service.h"
#include "net/service/case_service.h"
#include "net/service/message_service.h"
#include "util/log.h"

HomeModel::HomeModel(CaseService* cases, MessageService* messages, AppVersionService* versions,
                     QObject* parent)
    : BaseModel(parent) {
    provide(cases);
    provide(messages);
    provide(versions);
    connect(&session(), &Session::selectedCompanyChanged, this, &HomeModel::organisationChanged);
    // Remembers the organisation already selected, so that a later signal for the same one does
    // not reload the page. An empty id stands for no organisation.
    m_figuresFor = session().selectedCompany() ? session().selectedCompany()->id : QString();
}

void HomeModel::initData() {
    loadNotice(false);
    loadMediationPerformance();
}

void HomeModel::refresh() {
    loadNotice(true);
    loadMediationPerformance();
}

void HomeModel::loadNotice(bool pulled) {
    // Busy applies until a load has succeeded: a retry after a failed first load is busy again,
    // while later loads leave the shown notices in place.
    if (!m_loadedOnce) setBusy();
    m_noticeRequest.start<QList<MessageInfo>>(
        service<MessageService>().getMessages(1, kNoticeCount),
        [this, pulled](const QList<MessageInfo>& notices) {
            m_notices = notices;
            m_loadedOnce = true;
            setIdle();
            if (pulled) emit refreshFinished();
        },
        [this, pulled](const AppError& error) {
            // Once the notices were there, a failure keeps them and only says so.
            if (m_loadedOnce) {
                showErrorToast(&error);
                notifyListeners();
            } else {
                setError(error);
            }
            // A pull settles on failure too. It waits for the notices only, never for the figures.
            if (pulled) emit refreshFinished();
        });
}

void HomeModel::loadMediationPerformance() {
    const auto company = session().selectedCompany();
    if (!company) return;
    const QString id = company->id;
    m_figuresRequest.start<MediationPerformanceInfo>(
        service<CaseService>().getMediationPerformance(id),
        [this, id](const MediationPerformanceInfo& info) {
            // If A was asked for and B has been selected since, m_figuresFor is B and A's answer
            // is dropped.
            if (id != m_figuresFor) return;
            m_performance = info;
            notifyListeners();
        },
        [](const AppError& error) {
            qCDebug(lcModel).noquote() << "home figures failed:" << error.toString();
        });
}

void HomeModel::organisationChanged() {
    const auto company = session().selectedCompany();
    const QString id = company ? company->id : QString();
    if (id == m_figuresFor) return;  // the same organisation's record refreshed
    // Must be set before initData below, because the figures' answer is accepted only when its id
    // equals this one.
    m_figuresFor = id;
    // Never another organisation's figures, not even for the time of a request.
    m_figuresRequest.clear();
    m_performance.reset();
    // Shows the default figures at once, also when no organisation is left and
    // loadMediationPerformance returns without a request.
    notifyListeners();
    initData();
}

void HomeModel::startVersionCheck() {
    // With this as context, the timer does not fire once the model is destroyed.
    QTimer::singleShot(kVersionCheckDelayMs, this, [this] {
        m_versionRequest.start<AppRemoteVersionInfo>(
            service<AppVersionService>().checkAppVersion(AppVersionService::currentOptSystem(),
                                                         PlatformUtils::getAppBundleId(),
                                                         PlatformUtils::getAppBuildVersion()),
            [this](const AppRemoteVersionInfo& info) {
                if (info.offersUpdate()) emit updateOffered(info);
            },
            [](const AppError& error) {
                qCDebug(lcModel).noquote() << "version check failed:" << error.toString();
            });
    });
}

QVariantList HomeModel::notices() const {
    QVariantList out;
    for (const MessageInfo& m : m_notices)
        out << QVariantMap{{QStringLiteral("tag"), m.commandLabel()},
                           {QStringLiteral("title"), m.shownTitle()}};
    return out;
}

QString HomeModel::acceptanceText() const {
    // No decimals: 66.7 reads "67%", while acceptanceShare gives 0.667 for the same figure.
    return QString::number(figures().acceptancePercent(), 'f', 0) + u'%';
}

QString HomeModel::acceptedText() const {
    return QStringLiteral("您已受理平台案件%1件").arg(figures().mediationCaseNum);
}

QString HomeModel::receivedText() const {
    return QStringLiteral("累计收取平台案件%1件").arg(figures().totalCaseNum);
}

QString HomeModel::successRateText() const {
    // Two decimals are always written, so 87.5 reads "87.50%".
    return QString::number(figures().mediationSuccessRate(), 'f', 2) + u'%';
}

QVariantList HomeModel::caseStats() const {
    // One copy serves all three rows, so their counts come from the same record.
    const MediationPerformanceInfo f = figures();
    const auto row = [](const QString& label, qint64 count, const QString& color,
                        const QString& status) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("count"), QString::number(count) + u'件'},
                           {QStringLiteral("color"), color},
                           {QStringLiteral("status"), status}};
    };
    return {row(QStringLiteral("调解中"), f.mediation, QStringLiteral("#FA8C16"),
                QStringLiteral("doing")),
            row(QStringLiteral("已完成"), f.complete, QStringLiteral("#52C41A"),
                QStringLiteral("completed")),
            row(QStringLiteral("已回收"), f.recycle, QStringLiteral("#1890FF"),
                QStringLiteral("reclaimed"))};
}
