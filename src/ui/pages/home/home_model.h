#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <optional>

#include "model/entity/app_remote_version_info.h"
#include "model/entity/mediation_performance_info.h"
#include "model/entity/message_info.h"
#include "view_model/base/base_model.h"

class CaseService;
class MessageService;
class AppVersionService;

// The home tab: the latest notices and the figures of the selected organisation. The notices
// are the page's state (busy, then error only until they have loaded once); the figures are
// quiet: a failure keeps the last ones. A switch of organisation clears the figures at once and
// drops an answer still on its way for the previous one.
class HomeModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loadedOnce READ loadedOnce NOTIFY changed)
    Q_PROPERTY(QVariantList notices READ notices NOTIFY changed)
    Q_PROPERTY(double acceptanceShare READ acceptanceShare NOTIFY changed)
    Q_PROPERTY(QString acceptanceText READ acceptanceText NOTIFY changed)
    Q_PROPERTY(QString acceptedText READ acceptedText NOTIFY changed)
    Q_PROPERTY(QString receivedText READ receivedText NOTIFY changed)
    Q_PROPERTY(QString mediationAmountText READ mediationAmountText NOTIFY changed)
    Q_PROPERTY(QString repaymentAmountText READ repaymentAmountText NOTIFY changed)
    Q_PROPERTY(QString successRateText READ successRateText NOTIFY changed)
    Q_PROPERTY(double allowance READ allowance NOTIFY changed)
    Q_PROPERTY(double totalAllowance READ totalAllowance NOTIFY changed)
    Q_PROPERTY(QVariantList caseStats READ caseStats NOTIFY changed)
public:
    static constexpr int kNoticeCount = 5;
    static constexpr int kVersionCheckDelayMs = 2000;

    explicit HomeModel(QObject* parent = nullptr) : HomeModel(nullptr, nullptr, nullptr, parent) {}
    HomeModel(CaseService* cases, MessageService* messages, AppVersionService* versions,
              QObject* parent = nullptr);

    // The notices (busy until they first load), and the figures without waiting for them.
    Q_INVOKABLE void initData();
    // initData for a pull: settles with refreshFinished once the notices have answered.
    Q_INVOKABLE void refresh();
    // Two seconds after the page starts: a newer build offered ends in updateOffered.
    Q_INVOKABLE void startVersionCheck();

    bool loadedOnce() const { return m_loadedOnce; }
    const std::optional<MediationPerformanceInfo>& performance() const { return m_performance; }
    QVariantList notices() const;
    double acceptanceShare() const { return figures().acceptancePercent() / 100; }
    QString acceptanceText() const;
    QString acceptedText() const;
    QString receivedText() const;
    QString mediationAmountText() const { return figures().mediationAmount; }
    QString repaymentAmountText() const { return figures().repaymentAmount; }
    QString successRateText() const;
    double allowance() const { return figures().allowance; }
    double totalAllowance() const { return figures().totalAllowance; }
    // Rows of "我的案件": label, count text, dot colour and the case status a tap opens.
    QVariantList caseStats() const;

signals:
    void refreshFinished();
    void updateOffered(const AppRemoteVersionInfo& info);

private:
    MediationPerformanceInfo figures() const {
        return m_performance.value_or(MediationPerformanceInfo());
    }
    void loadNotice(bool pulled);
    void loadMediationPerformance();
    void organisationChanged();

    QList<MessageInfo> m_notices;
    std::optional<MediationPerformanceInfo> m_performance;
    QString m_figuresFor;  // the organisation the figures belong to
    bool m_loadedOnce = false;
    RequestSlot m_noticeRequest{this};
    RequestSlot m_figuresRequest{this};
    RequestSlot m_versionRequest{this};
};
