#pragma once

#include <QStringList>
#include <QVariantList>
#include <optional>

#include "model/entity/user_info.h"
#include "view_model/base/base_model.h"

class AddressService;
class MediateService;

// The transfer form: the chosen cases, the organisation's members and the member who takes
// them over.
class ExternalMediationDelayOrDistributeModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    // [{caseId, caseNo}] in the order of the list they were chosen in.
    Q_PROPERTY(QVariantList cases READ cases WRITE setCases NOTIFY casesChanged)
    Q_PROPERTY(QStringList caseNos READ caseNos NOTIFY casesChanged)
    Q_PROPERTY(QStringList memberNames READ memberNames NOTIFY membersChanged)
    Q_PROPERTY(QString mediatorText READ mediatorText WRITE setMediatorText NOTIFY formChanged)
public:
    explicit ExternalMediationDelayOrDistributeModel(QObject* parent = nullptr)
        : ExternalMediationDelayOrDistributeModel(nullptr, nullptr, parent) {}
    ExternalMediationDelayOrDistributeModel(AddressService* members, MediateService* cases,
                                            QObject* parent = nullptr);

    QVariantList cases() const { return m_cases; }
    void setCases(const QVariantList& cases);
    QStringList caseIds() const;
    QStringList caseNos() const;
    const QList<UserInfo>& members() const { return m_members; }
    QStringList memberNames() const;
    QString mediatorText() const { return m_mediatorText; }
    void setMediatorText(const QString& text);
    const std::optional<UserInfo>& chosen() const { return m_chosen; }

    // The members of the selected organisation; nothing without one.
    Q_INVOKABLE void start();
    Q_INVOKABLE void getAllPerson(const QString& companyId);
    Q_INVOKABLE void chooseMember(int index);
    Q_INVOKABLE bool save();

signals:
    void casesChanged();
    void membersChanged();
    void formChanged();
    void saved();

private:
    QVariantList m_cases;
    QList<UserInfo> m_members;
    std::optional<UserInfo> m_chosen;
    QString m_mediatorText;
    RequestSlot m_load{this};
};
