#pragma once

#include <QStringList>
#include <optional>

#include "model/entity/company.h"
#include "model/entity/external_mediation_info.h"
#include "model/entity/update_records.h"
#include "view_model/base/base_form_model.h"

#include "ui/widgets/file/file_bulk_upload_widget_controller.h"
class MediateService;

// The update form of a case in mediation: a registered repayment or a notarised agreement.
// Its fields live here, and so does its draft: every change is written to the user's own
// draft of this case, which a later opening offers to restore and a submission removes.
class ExternalMediateUpdateModel : public BaseFormModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ExternalMediationInfo info READ info WRITE setInfo NOTIFY infoChanged)
    Q_PROPERTY(QVariantList caseCells READ caseCells NOTIFY infoChanged)
    // 2 registers a repayment, 1 reports an agreement.
    Q_PROPERTY(int submitType READ submitType NOTIFY formChanged)
    Q_PROPERTY(bool agreementReached READ agreementReached NOTIFY agreementChanged)
    Q_PROPERTY(QString settleText READ settleText NOTIFY formChanged)
    // The chosen count of instalments; 0 before any choice.
    Q_PROPERTY(int instalments READ instalments NOTIFY formChanged)
    Q_PROPERTY(
        QString agreedAmountText READ agreedAmountText WRITE setAgreedAmountText NOTIFY formChanged)
    Q_PROPERTY(QString paymentModeText READ paymentModeText NOTIFY formChanged)
    Q_PROPERTY(bool bankMode READ bankMode NOTIFY formChanged)
    Q_PROPERTY(QString accountText READ accountText WRITE setAccountText NOTIFY formChanged)
    Q_PROPERTY(QString payeeText READ payeeText NOTIFY formChanged)
    Q_PROPERTY(QStringList payeeNames READ payeeNames NOTIFY agreementChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY formChanged)
    Q_PROPERTY(QString repaymentDateText READ repaymentDateText NOTIFY formChanged)
    Q_PROPERTY(QString deadlineText READ deadlineText NOTIFY formChanged)
    Q_PROPERTY(FileBulkUploadWidgetController* proofFiles READ proofFiles CONSTANT)
    Q_PROPERTY(FileBulkUploadWidgetController* notarisationFiles READ notarisationFiles CONSTANT)
    Q_PROPERTY(QString reviewId READ reviewId NOTIFY submitted)

public:
    explicit ExternalMediateUpdateModel(QObject* parent = nullptr)
        : ExternalMediateUpdateModel(nullptr, parent) {}
    explicit ExternalMediateUpdateModel(MediateService* service, QObject* parent = nullptr);

    ExternalMediationInfo info() const { return m_info; }
    void setInfo(const ExternalMediationInfo& info);
    QVariantList caseCells() const;
    int submitType() const { return m_submitType; }
    bool agreementReached() const { return m_agreement.reachAnAgreement; }
    QString settleText() const;
    int instalments() const { return m_instalments.value_or(0); }
    QString agreedAmountText() const;
    void setAgreedAmountText(const QString& v);
    QString paymentModeText() const;
    bool bankMode() const { return m_paymentMode == PaymentMode::Bank; }
    QString accountText() const { return m_accountText; }
    void setAccountText(const QString& v);
    QString payeeText() const;
    QStringList payeeNames() const;
    QString amountText() const { return m_amountText; }
    void setAmountText(const QString& v);
    QString repaymentDateText() const { return m_repaymentDate; }
    QString deadlineText() const { return m_deadline; }
    FileBulkUploadWidgetController* proofFiles() const { return m_proofs; }
    FileBulkUploadWidgetController* notarisationFiles() const { return m_notarisations; }
    QString reviewId() const { return m_reviewId; }

    // Agreement info and payees together; busy, then idle or the error page.
    Q_INVOKABLE void initData();
    // 2 or 1; the agreement is refused once one was reached.
    Q_INVOKABLE void setSubmitType(int type);
    // n instalments; 1 is one sum.
    Q_INVOKABLE void chooseInstalments(int count);
    Q_INVOKABLE void choosePaymentMode(int index);
    Q_INVOKABLE void choosePayee(int index);
    // A date picked for the repayment (register) or the deadline (agreement), "yyyy-MM-dd".
    Q_INVOKABLE void chooseDate(const QDate& date);
    // The first failed check of the current type: {message, info}; empty when none.
    Q_INVOKABLE QVariantMap check() const;
    std::optional<FormProblem> problem() const;
    Q_INVOKABLE bool submit();
    // The request body the current form would send.
    Json body() const;

signals:
    void infoChanged();
    void formChanged();
    void agreementChanged();
    void submitted();
    // Sent and accepted, but the answer named no review to show: the form is left.
    void submittedWithoutReview();

protected:
    // One draft per case.
    QString draftKey() const override;
    Json draftJson() const override;
    void applyDraft(const Json& draft) override;

private:
    void formEdited();

    ExternalMediationInfo m_info;
    std::optional<Company> m_company;
    RepaymentAgreementInfo m_agreement;
    QList<CompanySimpleInfo> m_payees;
    int m_submitType = 2;
    std::optional<int> m_instalments;  // none until chosen
    QString m_agreedAmountText;
    std::optional<PaymentMode> m_paymentMode;
    QString m_accountText;
    std::optional<CompanySimpleInfo> m_payee;
    QString m_amountText;
    QString m_repaymentDate;
    QString m_deadline;
    QString m_pickedDate;  // the last date picked in either field
    FileBulkUploadWidgetController* m_proofs;
    FileBulkUploadWidgetController* m_notarisations;
    QString m_reviewId;
    bool m_sent = false;
    RequestSlot m_load{this};
};
