/*
 * Keeps a form's draft in step with the user's edits and tells the first failed check as a toast.
 * An edit is copied into m_latest, which the DraftWriter reads through a callback when it writes.
 * offerDraft reopens drafting for a record, and draftSettled closes it until the next offer.
 */
#include "view_model/base/base_form_model.h"

#include <utility>

#include "manager/session.h"
#include "util/my_toast.h"

BaseFormModel::BaseFormModel(QObject* parent)
    : BaseModel(parent), m_drafts(new DraftWriter([this] { return m_latest; }, this)) {}

BaseFormModel::~BaseFormModel() {
    // Flushed here because the writer's callback reads m_latest, which is destroyed before QObject
    // deletes the writer as a child.
    m_drafts->flush();
}

QString BaseFormModel::userId() const {
    const auto& user = session().user();
    return user ? user->id : QString();
}

void BaseFormModel::draftEdited() {
    if (m_filling > 0 || m_settled) return;
    const QString key = draftKey();
    if (key.isEmpty()) return;
    m_latest = DraftWriter::Draft{userId(), key, draftJson()};
    m_drafts->changed();
}

void BaseFormModel::offerDraft() {
    m_settled = false;
    m_latest.reset();
    const QString key = draftKey();
    m_draft = key.isEmpty() ? std::nullopt : DraftWriter::load(userId(), key);
    emit draftChanged();
}

void BaseFormModel::restoreDraft() {
    if (!m_draft) return;
    const Json draft = *std::exchange(m_draft, std::nullopt);
    {
        Filling filling(this);
        applyDraft(draft);
    }
    emit draftChanged();
    // Called after the Filling scope has closed, otherwise the restored content would be ignored
    // as a program change.
    draftEdited();
}

void BaseFormModel::discardDraft() {
    // The pending write goes first, so it cannot bring back the draft removed below.
    m_drafts->dropPending();
    m_latest.reset();
    if (const QString key = draftKey(); !key.isEmpty()) DraftWriter::remove(userId(), key);
    m_draft.reset();
    emit draftChanged();
}

void BaseFormModel::draftSettled() {
    discardDraft();
    m_settled = true;
}

bool BaseFormModel::passes(const std::optional<FormProblem>& problem) {
    if (!problem) return true;
    if (problem->info)
        toast().showInfo(problem->message);
    else
        toast().showError(problem->message);
    return false;
}
