/*
 * Edits one contact person of a debtor, or the debtor's own entry. `setContact()` must come first:
 * it copies the contact into the editable fields and fixes the identity under which a draft is
 * kept. Each changed field then signals the page and reports the edit to the draft handling, until
 * `save()` or `remove()` succeeds and settles the draft. `isSelf()` runs through the whole class:
 * on the debtor's own entry only the phone and the reachability are restored from a draft, checked
 * or sent.
 */
#include "ui/pages/case/contact/mediation_contact_form_model.h"

#include "manager/session.h"
#include "net/service/mediation_contact_service.h"
#include "util/my_toast.h"

MediationContactFormModel::MediationContactFormModel(MediationContactService* service,
                                                     QObject* parent)
    : BaseFormModel(parent) {
    provide(service);
}

QStringList MediationContactFormModel::relations() {
    return {QStringLiteral("父母亲"), QStringLiteral("配偶"), QStringLiteral("兄弟姐妹"),
            QStringLiteral("非亲属"), QStringLiteral("自定义")};
}

QStringList MediationContactFormModel::connectLabels() {
    return {QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("未验证")};
}

// Reverses the mapping in `setContact()`, so the two must change together. Any label other than
// the first two, including an empty one, becomes "0".
QString MediationContactFormModel::connectCode(const QString& label) {
    if (label == QStringLiteral("是")) return QStringLiteral("1");
    if (label == QStringLiteral("否")) return QStringLiteral("2");
    return QStringLiteral("0");
}

// Card "A" with contact id "7" gives "contact:A:7", a new contact "contact:A:new", and the
// debtor's own entry "contact:A:self" even if it has an id. This keeps drafts of different entries
// apart.
QString MediationContactFormModel::draftKey() const {
    return QStringLiteral("contact:") + m_contact.relatedIdCard.value_or(QString()) + ':' +
           (m_contact.isSelf ? QStringLiteral("self")
                             : m_contact.id.value_or(QStringLiteral("new")));
}

// The keys must match those `applyDraft()` reads. The reachability is kept as its label, not its
// code.
Json MediationContactFormModel::draftJson() const {
    Json d = Json::object();
    d["name"] = JsonText::toStd(m_name);
    d["phone"] = JsonText::toStd(m_phone);
    d["relationship"] = JsonText::toStd(m_relationship);
    d["sex"] = JsonText::toStd(m_sex);
    d["connect"] = JsonText::toStd(m_connectLabel);
    return d;
}

// Writes the members directly instead of through the setters, so restoring a draft does not count
// as a new edit. A missing or non-text entry reads as empty and, except for the reachability,
// clears the field.
void MediationContactFormModel::applyDraft(const Json& draft) {
    auto text = [&draft](const char* key) {
        const auto it = draft.find(key);
        return it != draft.end() && it->is_string() ? JsonText::fromStd(it->get<std::string>())
                                                    : QString();
    };
    // On the debtor's own entry these three keep the values `setContact()` filled in, whatever the
    // draft holds.
    if (!isSelf()) {
        // Lengths are cut again here because a stored draft does not pass through the input
        // fields: a name of 12 characters keeps its first 10.
        m_name = text("name").left(10);
        m_relationship = text("relationship").left(5);
        const QString sex = text("sex");
        m_sex = sex == QStringLiteral("男") || sex == QStringLiteral("女") ? sex : QString();
    }
    m_phone = text("phone").left(11);
    const QString connect = text("connect");
    // An unknown label leaves the current choice, so the field always holds one of the three after
    // a restore.
    if (connectLabels().contains(connect)) m_connectLabel = connect;
    emit formChanged();
}

void MediationContactFormModel::setContact(const MediationContactInfo& contact) {
    // Lives until the method returns, so it also spans the draft offer and both signals.
    Filling filling(this);
    m_contact = contact;
    // The model may have held another contact before, so a new one starts from cleared fields.
    if (isNew()) {
        m_name.clear();
        m_phone.clear();
        m_relationship.clear();
        m_sex.clear();
        m_connectLabel = QStringLiteral("未验证");
    } else {
        m_sex = contact.sex.value_or(QString());
        // Any other value counts as not chosen, and `check()` then asks for it unless the entry is
        // the debtor's own.
        if (m_sex != QStringLiteral("男") && m_sex != QStringLiteral("女")) m_sex.clear();
        m_connectLabel = contact.isConnect == QLatin1String("1")   ? QStringLiteral("是")
                         : contact.isConnect == QLatin1String("2") ? QStringLiteral("否")
                                                                   : QStringLiteral("未验证");
        m_name = contact.name.value_or(QString());
        m_phone = contact.phone.value_or(QString());
        m_relationship = contact.relationText();
    }
    // Comes after the fields are filled, or the contact's values would overwrite a restored draft.
    // It also needs `m_contact`, from which `draftKey()` is built.
    offerDraft();
    emit contactChanged();
    emit formChanged();
}

// An unchanged value stops here, so a binding writing back the same text neither signals nor marks
// an edit. The member is set first because `draftJson()` reads it.
void MediationContactFormModel::setField(QString& member, const QString& v) {
    if (v == member) return;
    member = v;
    emit formChanged();
    draftEdited();
}

void MediationContactFormModel::setName(const QString& v) {
    setField(m_name, v);
}

void MediationContactFormModel::setPhone(const QString& v) {
    setField(m_phone, v);
}

void MediationContactFormModel::setRelationship(const QString& v) {
    setField(m_relationship, v);
}

void MediationContactFormModel::setConnectLabel(const QString& v) {
    setField(m_connectLabel, v);
}

void MediationContactFormModel::setSex(const QString& v) {
    // The debtor's own sex is not the mediator's to change.
    if (isSelf() || v == m_sex) return;
    m_sex = v;
    emit formChanged();
    draftEdited();
}

// An empty answer keeps the relation already chosen. "本人" is refused, since the debtor's own entry
// is marked by `isSelf()`, not by a relation text.
void MediationContactFormModel::applyCustomRelation(const QString& text) {
    if (isSelf() || text.isEmpty()) return;
    if (text == QStringLiteral("本人")) {
        toast().showError(QStringLiteral("自定义关系不能为本人"));
        return;
    }
    setRelationship(text.left(5));
}

QString MediationContactFormModel::check() const {
    // The debtor's own entry sends only the phone and the reachability: the fields the user
    // cannot edit there are not asked for, even when the platform left them out.
    const auto problem =
        FormChecks()
            .require(isSelf() || !m_name.trimmed().isEmpty(), QStringLiteral("请输入联系人姓名"))
            .require(!m_phone.trimmed().isEmpty(), QStringLiteral("请输入联系人电话"))
            .require(isSelf() || !m_relationship.isEmpty(), QStringLiteral("请选择与债务人关系"))
            .require(isSelf() || !m_sex.isEmpty(), QStringLiteral("请选择性别"))
            .first();
    return problem ? problem->message : QString();
}

bool MediationContactFormModel::save() {
    if (actionRunning()) return false;
    const QString problem = check();
    if (!problem.isEmpty()) {
        toast().showError(problem);
        return false;
    }
    const QString code = connectCode(m_connectLabel);
    // Taken before sending, so the success text reflects what was asked even if the model's
    // contact changes meanwhile.
    const bool adding = isNew();
    Future<Done> request;
    if (isSelf()) {
        request = service<MediationContactService>().modifySelf(
            m_contact.idCard.value_or(QString()), code, m_phone);
    } else {
        // Works on a copy: the id and other fields not edited here go along unchanged, and a
        // failed request leaves `m_contact` as it was.
        MediationContactInfo c = m_contact;
        c.name = m_name;
        c.phone = m_phone;
        c.relationship = m_relationship;
        c.sex = m_sex;
        request = service<MediationContactService>().modify(c, code);
    }
    toast().showProgress();
    return runAction<Done>(
        request,
        [adding, this](const Done&) {
            // Settled before `saved()`, because a receiver may call `setContact()`, which changes
            // what `draftKey()` returns.
            draftSettled();
            toast().showSuccess(adding ? QStringLiteral("新增成功") : QStringLiteral("修改成功"));
            emit saved();
        },
        [this](const AppError& error) {
            // Ends the progress display before the error appears. The typed values and the draft
            // remain for another try.
            toast().dismiss();
            toast().showErrorToast(&error);
        });
}

// The debtor's own entry cannot be deleted, and a contact without an id has nothing to delete on
// the server; both return false without a message.
bool MediationContactFormModel::remove() {
    if (actionRunning() || isSelf() || !m_contact.id) return false;
    toast().showProgress();
    return runAction<Done>(
        service<MediationContactService>().remove(*m_contact.id),
        [this](const Done&) {
            draftSettled();
            toast().showSuccess(QStringLiteral("删除成功"));
            emit saved();
        },
        [this](const AppError& error) {
            toast().dismiss();
            toast().showErrorToast(&error);
        });
}
