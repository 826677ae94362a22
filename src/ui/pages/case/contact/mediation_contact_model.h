#pragma once

#include "model/entity/mediation_contact_info.h"
#include "view_model/base/base_list_model.h"

class MediationContactService;

// The contacts of one debtor, the debtor's own entry first.
// moc and the QML type registrar are shown the QObject base (see NoticeListModel).
#ifdef Q_MOC_RUN
class MediationContactModel : public BaseListModelBase {
#else
class MediationContactModel : public BaseListModel<MediationContactInfo> {
#endif
    Q_OBJECT
    QML_ELEMENT
    // The identity card number of the debtor; "" asks for the contacts of an empty key.
    Q_PROPERTY(
        QString relatedIdCard READ relatedIdCard WRITE setRelatedIdCard NOTIFY relatedIdCardChanged)
public:
    explicit MediationContactModel(QObject* parent = nullptr)
        : MediationContactModel(nullptr, parent) {}
    explicit MediationContactModel(MediationContactService* service, QObject* parent = nullptr);

    QString relatedIdCard() const {
        return m_relatedIdCard;
    }
    void setRelatedIdCard(const QString& idCard);
    // A contact to add for this debtor, made by the selected organisation.
    Q_INVOKABLE MediationContactInfo newContact() const;

signals:
    void relatedIdCardChanged();

protected:
    Future<QList<MediationContactInfo>> loadData() override;

private:
    MediationContactService* m_service;
    QString m_relatedIdCard;
};
