/*
 * Loads an organisation's members, keeps the one picked and transfers the given cases to that
 * member. The member list must be filled by start or getAllPerson before chooseMember can pick
 * from it. save then combines the ids of the cases with the picked member's id and name.
 */
#include "ui/pages/case/external_mediation_distribute_model.h"

#include "manager/session.h"
#include "net/service/address_service.h"
#include "net/service/mediate_service.h"
#include "ui/dialog/dialogs.h"
#include "util/my_toast.h"

ExternalMediationDelayOrDistributeModel::ExternalMediationDelayOrDistributeModel(
    AddressService* members, MediateService* cases, QObject* parent)
    : BaseModel(parent) {
    provide(members);
    provide(cases);
}

void ExternalMediationDelayOrDistributeModel::setCases(const QVariantList& cases) {
    m_cases = cases;
    emit casesChanged();
}

// One entry per case in the order of m_cases. A map without the key gives "", so positions still
// line up with caseNos.
QStringList ExternalMediationDelayOrDistributeModel::caseIds() const {
    QStringList ids;
    for (const QVariant& c : m_cases)
        ids.append(c.toMap().value(QStringLiteral("caseId")).toString());
    return ids;
}

QStringList ExternalMediationDelayOrDistributeModel::caseNos() const {
    QStringList nos;
    for (const QVariant& c : m_cases)
        nos.append(c.toMap().value(QStringLiteral("caseNo")).toString());
    return nos;
}

QStringList ExternalMediationDelayOrDistributeModel::memberNames() const {
    QStringList names;
    // A member without a name still takes a place as "", because chooseMember uses the same index
    // into m_members.
    for (const UserInfo& u : m_members) names.append(u.employeeName.value_or(QString()));
    return names;
}

void ExternalMediationDelayOrDistributeModel::setMediatorText(const QString& text) {
    if (text == m_mediatorText) return;
    m_mediatorText = text;
    emit formChanged();
}

void ExternalMediationDelayOrDistributeModel::start() {
    const auto& company = session().selectedCompany();
    if (company && !company->id.isEmpty()) getAllPerson(company->id);
}

void ExternalMediationDelayOrDistributeModel::getAllPerson(const QString& companyId) {
    if (companyId.isEmpty()) return;
    setBusy();
    m_load.start<QList<UserInfo>>(
        service<AddressService>().getAllPersonByCompanyId(companyId),
        [this](const QList<UserInfo>& list) {
            m_members = list;
            emit membersChanged();
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
}

void ExternalMediationDelayOrDistributeModel::chooseMember(int index) {
    if (index < 0 || index >= m_members.size()) return;
    // Held as a copy, so the pick survives a later reload of m_members.
    m_chosen = m_members.at(index);
    m_mediatorText = m_chosen->employeeName.value_or(QString());
    emit formChanged();
}

bool ExternalMediationDelayOrDistributeModel::save() {
    if (actionRunning()) return false;
    // Both are required: text typed without picking a member does not pass, since the request
    // needs the member's id, and neither does a pick whose text is empty.
    if (!m_chosen || m_mediatorText.isEmpty()) {
        toast().showError(QStringLiteral("请选择调解员"));
        return false;
    }
    // A transfer once sent completes even if the form is closed meanwhile.
    return runDetachedAction<Done>(
        showProgressDialog(service<MediateService>().distributionCase(
            caseIds(), m_chosen->id, m_chosen->employeeName.value_or(QString()))),
        QStringLiteral("转派成功"), [this](const Done&) {
            toast().showSuccess(QStringLiteral("转派成功"));
            emit saved();
        });
}
