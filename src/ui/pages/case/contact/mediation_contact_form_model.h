#pragma once

#include <QStringList>
#include <optional>

#include "model/entity/mediation_contact_info.h"
#include "view_model/base/base_form_model.h"

class MediationContactService;

// The add and edit form of a contact. It works on its own copy; the list sees a change only
// after a save or delete succeeded and the list reloaded.
class MediationContactFormModel : public BaseFormModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediationContactInfo contact READ contact WRITE setContact NOTIFY contactChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY contactChanged)
    Q_PROPERTY(bool isSelf READ isSelf NOTIFY contactChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY formChanged)
    Q_PROPERTY(QString relationship READ relationship WRITE setRelationship NOTIFY formChanged)
    // "男", "女" or "" while unchosen.
    Q_PROPERTY(QString sex READ sex WRITE setSex NOTIFY formChanged)
    // "是", "否" or "未验证".
    Q_PROPERTY(QString connectLabel READ connectLabel WRITE setConnectLabel NOTIFY formChanged)
    Q_PROPERTY(QStringList relations READ relations CONSTANT)
    Q_PROPERTY(QStringList connectLabels READ connectLabels CONSTANT)

public:
    explicit MediationContactFormModel(QObject* parent = nullptr)
        : MediationContactFormModel(nullptr, parent) {}
    explicit MediationContactFormModel(MediationContactService* service, QObject* parent = nullptr);

    MediationContactInfo contact() const { return m_contact; }
    void setContact(const MediationContactInfo& contact);
    bool isNew() const { return !m_contact.id && !m_contact.isSelf; }
    bool isSelf() const { return m_contact.isSelf; }
    QString name() const { return m_name; }
    void setName(const QString& v);
    QString phone() const { return m_phone; }
    void setPhone(const QString& v);
    QString relationship() const { return m_relationship; }
    void setRelationship(const QString& v);
    QString sex() const { return m_sex; }
    void setSex(const QString& v);
    QString connectLabel() const { return m_connectLabel; }
    void setConnectLabel(const QString& v);
    static QStringList relations();
    static QStringList connectLabels();
    static QString connectCode(const QString& label);

    // A relation typed in the custom dialog: "" changes nothing, "本人" is refused.
    Q_INVOKABLE void applyCustomRelation(const QString& text);
    // The first failed check's message; "" when the form can be saved.
    Q_INVOKABLE QString check() const;
    Q_INVOKABLE bool save();
    Q_INVOKABLE bool remove();

signals:
    void contactChanged();
    void formChanged();
    void saved();

protected:
    // One draft per debtor and contact; a new contact's under "new".
    QString draftKey() const override;
    Json draftJson() const override;
    void applyDraft(const Json& draft) override;

private:
    MediationContactInfo m_contact;
    QString m_name, m_phone, m_relationship, m_sex;
    QString m_connectLabel = QStringLiteral("未验证");
    void setField(QString& member, const QString& v);
};
