#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

#include "core/json.h"
#include "util/draft_writer.h"
#include "view_model/base/base_model.h"

// What a form's checks found first: the message, and whether it reads as a hint ("请输入…"
// shown as information) or as an error.
struct FormProblem {
    QString message;
    bool info = false;
};

// A form's checks in the order the user hears them: the first that fails is the message.
class FormChecks {
public:
    FormChecks& require(bool ok, const QString& message) { return add(ok, message, false); }
    FormChecks& hint(bool ok, const QString& message) { return add(ok, message, true); }
    const std::optional<FormProblem>& first() const { return m_first; }

private:
    FormChecks& add(bool ok, const QString& message, bool info) {
        if (!ok && !m_first) m_first = FormProblem{message, info};
        return *this;
    }
    std::optional<FormProblem> m_first;
};

// Base of a form page model: its draft and the way its checks are told.
//  - Every change the user makes (draftEdited) is kept in the user's own draft of the form
//    (draftKey), written by a DraftWriter at most twice a second, off the interface thread,
//    and at the latest when the form goes, so a process killed at any moment restores it.
//  - offerDraft (the form filled for a record) reads the draft kept for it: hasDraft, then the
//    page asks whether to restore it (restoreDraft) or not (discardDraft).
//  - draftSettled (sent, deleted) removes it and writes no more.
// Changes the program makes (filling, restoring) are not the user's: they run inside a
// Filling scope and write nothing.
class BaseFormModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    // A draft of this form kept from before, not yet restored or discarded.
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)
public:
    explicit BaseFormModel(QObject* parent = nullptr);
    // What was typed last is on disk before the form goes.
    ~BaseFormModel() override;

    bool hasDraft() const { return m_draft.has_value(); }
    Q_INVOKABLE void restoreDraft();
    Q_INVOKABLE void discardDraft();
    const DraftWriter* drafts() const { return m_drafts; }

signals:
    void draftChanged();

protected:
    class Filling {
    public:
        explicit Filling(BaseFormModel* form) : m_form(form) { ++m_form->m_filling; }
        ~Filling() { --m_form->m_filling; }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        BaseFormModel* m_form;
    };

    // The form's draft: its key among the user's drafts ("" while there is no record to keep
    // one for), its content, and how the content is put back (inside a Filling scope).
    virtual QString draftKey() const = 0;
    virtual Json draftJson() const = 0;
    virtual void applyDraft(const Json& draft) = 0;

    void draftEdited();
    void offerDraft();
    void draftSettled();
    QString userId() const;
    // Shows the problem as its toast; true when there is none.
    bool passes(const std::optional<FormProblem>& problem);

private:
    DraftWriter* m_drafts;
    // The latest state the user made, taken at the change: the writer may write it after the
    // subclass is gone (the last flush).
    std::optional<DraftWriter::Draft> m_latest;
    std::optional<Json> m_draft;
    int m_filling = 0;
    bool m_settled = false;
};
