#pragma once

#include "model/entity/mediation_contact_info.h"
#include "view_model/base/base_list_model.h"

class MediationContactService;

// The contacts of one debtor, the debtor's own entry first.
class MediationContactModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
    // The identity card number of the debtor; "" asks for the contacts of an empty key.
    Q_PROPERTY(
        QString relatedIdCard READ relatedIdCard WRITE setRelatedIdCard NOTIFY relatedIdCardChanged)
public:
    explicit MediationContactModel(QObject* parent = nullptr)
        : MediationContactModel(nullptr, parent) {}
    explicit MediationContactModel(MediationContactService* service, QObject* parent = nullptr);

    QString relatedIdCard() const { return m_relatedIdCard; }
    void setRelatedIdCard(const QString& idCard);
    // A contact to add for this debtor, made by the selected organisation.
    Q_INVOKABLE MediationContactInfo newContact() const;
    RecordListModel<MediationContactInfo>* rows() const { return m_rows.rows(); }

signals:
    void relatedIdCardChanged();

private:
    Future<QList<MediationContactInfo>> loadData();
    QString m_relatedIdCard;
    ListRows<MediationContactInfo> m_rows{this, [this] { return loadData(); }};
};
