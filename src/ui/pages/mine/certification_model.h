#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "model/entity/certification_info.h"
#include "ui/widgets/file/file_single_upload_controller.h"
#include "view_model/base/base_form_model.h"

class UserService;
class FileService;

namespace CertificationTexts {
// The first three and the last four characters; the rest as "*".
QString maskIdNumber(const QString& number);
// A date the platform sent, as "yyyy-MM-dd"; a text that reads as no date is kept as it came.
QString shownDate(const std::optional<QString>& text);
}  // namespace CertificationTexts

// The certification host and its three steps. The steps' values live here, so they survive
// moving between the steps; the host's step is 1 whenever it opens. Neither the identity
// number nor what recognition read is ever logged.
class CertificationModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool recertify READ recertify WRITE setRecertify NOTIFY stepChanged)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    // The steps, not the status screen, are shown.
    Q_PROPERTY(bool showsSteps READ showsSteps NOTIFY stepChanged)
    Q_PROPERTY(QString cardNo READ cardNo WRITE setCardNo NOTIFY formChanged)
    Q_PROPERTY(QString expireDate READ expireDate NOTIFY formChanged)
    Q_PROPERTY(QString type READ type NOTIFY formChanged)
    Q_PROPERTY(QString lawyerCoName READ lawyerCoName WRITE setLawyerCoName NOTIFY formChanged)
    Q_PROPERTY(QString certificateId READ certificateId WRITE setCertificateId NOTIFY formChanged)
    Q_PROPERTY(QString authorName READ authorName WRITE setAuthorName NOTIFY formChanged)
    Q_PROPERTY(QString authorTime READ authorTime NOTIFY formChanged)
    Q_PROPERTY(QStringList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(FileSingleUploadController* frontFile MEMBER m_front CONSTANT)
    Q_PROPERTY(FileSingleUploadController* backFile MEMBER m_back CONSTANT)
    Q_PROPERTY(FileSingleUploadController* certificateFile MEMBER m_certificate CONSTANT)
    Q_PROPERTY(FileSingleUploadController* idPhotoFile MEMBER m_idPhoto CONSTANT)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY recordChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY recordChanged)
    Q_PROPERTY(QString statusIcon READ statusIcon NOTIFY recordChanged)
    Q_PROPERTY(QString statusCardNo READ statusCardNo NOTIFY recordChanged)
    Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY recordChanged)
    Q_PROPERTY(QString refuseReason READ refuseReason NOTIFY recordChanged)
    Q_PROPERTY(QString statusAction READ statusAction NOTIFY recordChanged)
public:
    explicit CertificationModel(QObject* parent = nullptr)
        : CertificationModel(nullptr, nullptr, parent) {}
    CertificationModel(UserService* users, FileService* files, QObject* parent = nullptr);

    // Loads the record and fills both steps from it (busy, then idle or the error view).
    Q_INVOKABLE void getCertificationStatus();
    // Step 1's checks, then step 2.
    Q_INVOKABLE bool nextStep();
    Q_INVOKABLE void previousStep();
    // Step 2's checks, then both steps sent; step 3 shows the stored record.
    Q_INVOKABLE bool submit();
    // The status screen's button: cancels a pending review (closeRequested after), or starts
    // again from step 1 with everything filled from the stored record.
    Q_INVOKABLE void statusActionTriggered();
    Q_INVOKABLE bool cancelReview();
    Q_INVOKABLE void startRecertification();
    Q_INVOKABLE void chooseType(int index);
    Q_INVOKABLE void chooseExpireDate(const QDateTime& date);
    Q_INVOKABLE void chooseAuthorTime(const QDateTime& date);

    std::optional<QString> stepOneProblem() const;
    std::optional<QString> stepTwoProblem() const;
    Json submissionBody() const;

    bool recertify() const { return m_recertify; }
    void setRecertify(bool on);
    int step() const { return m_step; }
    bool showsSteps() const;
    QString cardNo() const { return m_cardNo; }
    void setCardNo(const QString& v);
    QString expireDate() const { return m_expireDate; }
    QString type() const { return m_type; }
    QString lawyerCoName() const { return m_lawyerCoName; }
    void setLawyerCoName(const QString& v);
    QString certificateId() const { return m_certificateId; }
    void setCertificateId(const QString& v);
    QString authorName() const { return m_authorName; }
    void setAuthorName(const QString& v);
    QString authorTime() const { return m_authorTime; }
    QStringList typeChoices() const;
    bool hasRecord() const { return m_record.has_value(); }
    const std::optional<CertificationInfo>& record() const { return m_record; }
    QString statusLabel() const;
    QString statusIcon() const;
    QString statusCardNo() const;
    QVariantList detailRows() const;
    QString refuseReason() const;
    QString statusAction() const;
    FileSingleUploadController* frontFile() const { return m_front; }
    FileSingleUploadController* backFile() const { return m_back; }
    FileSingleUploadController* certificateFile() const { return m_certificate; }
    FileSingleUploadController* idPhotoFile() const { return m_idPhoto; }

signals:
    void stepChanged();
    void formChanged();
    void recordChanged();
    // The review was cancelled: the panel closes.
    void closeRequested();

private:
    void setStep(int step);
    void fill(const CertificationInfo& record);
    void recognise(RequestSlot& slot, const FileUploadInfo& file, bool portrait);
    UserInfo employeeOf(const CertificationInfo& record) const;

    std::optional<CertificationInfo> m_record;
    // The record's id as the host opened: a new submission carries it.
    std::optional<QString> m_openedId;
    bool m_recertify = false;
    int m_step = 1;
    QString m_cardNo, m_expireDate;
    QString m_type, m_lawyerCoName, m_certificateId, m_authorName, m_authorTime;
    FileSingleUploadController* m_front;
    FileSingleUploadController* m_back;
    FileSingleUploadController* m_certificate;
    FileSingleUploadController* m_idPhoto;
    RequestSlot m_load{this};
    RequestSlot m_frontRecognition{this};
    RequestSlot m_backRecognition{this};
};
