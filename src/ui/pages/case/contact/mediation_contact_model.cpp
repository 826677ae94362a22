/*
 * Loads one debtor's contacts by identity card number and prepares the contact that a new entry
 * starts from.
 */
#include "ui/pages/case/contact/mediation_contact_model.h"

#include "manager/session.h"
#include "net/service/mediation_contact_service.h"

MediationContactModel::MediationContactModel(MediationContactService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
}

void MediationContactModel::setRelatedIdCard(const QString& idCard) {
    // Setting the same number again emits nothing; a new one is only stored and signalled, with no
    // load started here.
    if (idCard == m_relatedIdCard) return;
    m_relatedIdCard = idCard;
    emit relatedIdCardChanged();
}

Future<QList<MediationContactInfo>> MediationContactModel::loadData() {
    return service<MediationContactService>().contactList(m_relatedIdCard);
}

MediationContactInfo MediationContactModel::newContact() const {
    MediationContactInfo c;
    // Without a selected organisation the creator fields keep their defaults.
    if (const auto& company = session().selectedCompany()) {
        c.createCoId = company->id;
        c.createCoName = company->companyName;
    }
    c.relatedIdCard = m_relatedIdCard;
    return c;
}
