#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "model/entity/certification_info.h"
#include "model/entity/company_creation.h"
#include "ui/widgets/file/file_single_upload_controller.h"
#include "view_model/base/base_form_model.h"

class AddressService;
class UserService;
class FileService;
class CreateCompanyController;

namespace CreationTexts {
// Label and value rows ({label, value}) of a request: the organisation and its person in
// charge, then the super administrator. The summary and the result page word two labels
// apart.
enum class Wording { summary, result };
QVariantList mainRows(const CompanyCreateInfo& info, Wording wording);
QVariantList adminRows(const CompanyCreateInfo& info, Wording wording);
// A validity date as "yyyy-MM-dd"; a text that reads as no date is kept as it came.
QString shownDate(const QString& text);
}  // namespace CreationTexts

// The creation pane: whether the user is real-name authenticated, and the pending request
// (found at start, or the one just sent) whose summary replaces the form.
class CompanyCreateModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool realNameAuthenticated READ realNameAuthenticated NOTIFY createInfoChanged)
    Q_PROPERTY(bool showsSummary READ showsSummary NOTIFY createInfoChanged)
    Q_PROPERTY(QVariantList summaryMain READ summaryMain NOTIFY createInfoChanged)
    Q_PROPERTY(QVariantList summaryAdmin READ summaryAdmin NOTIFY createInfoChanged)
    Q_PROPERTY(QString summaryAreas READ summaryAreas NOTIFY createInfoChanged)
public:
    explicit CompanyCreateModel(QObject* parent = nullptr)
        : CompanyCreateModel(nullptr, nullptr, parent) {}
    CompanyCreateModel(AddressService* address, UserService* users, QObject* parent = nullptr);

    // Both questions at once; a failed authentication question counts as not authenticated,
    // a failed search for the pending request is the error view.
    Q_INVOKABLE void initDate();
    // The duplicate check (with a code), then the request; createInfo is the request sent.
    // created() on success; a failure shows its toast and the form keeps its content.
    bool createCompany(const CompanyCreateInfo& info);

    const std::optional<CompanyCreateInfo>& createInfo() const { return m_createInfo; }
    bool realNameAuthenticated() const { return m_realName.value_or(false); }
    bool showsSummary() const { return m_createInfo && m_createInfo->isPeopleMediation(); }
    QVariantList summaryMain() const;
    QVariantList summaryAdmin() const;
    QString summaryAreas() const;

signals:
    void createInfoChanged();
    void created();

private:
    std::optional<CompanyCreateInfo> m_createInfo;
    std::optional<bool> m_realName;
    RequestSlot m_load{this};
};

// The creation form. Its fields live here; what was typed is kept as a draft until it is
// sent. Recognition fills what it read and never empties a field.
class CompanyCreateFormModel : public BaseFormModel {
    Q_OBJECT
    QML_ELEMENT
    // clang-format off
    Q_PROPERTY(QString licenseNumber READ licenseNumber WRITE setLicenseNumber NOTIFY formChanged)
    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY formChanged)
    Q_PROPERTY(QString companyNickName READ companyNickName WRITE setCompanyNickName NOTIFY formChanged)
    Q_PROPERTY(QString corporateName READ corporateName WRITE setCorporateName NOTIFY formChanged)
    Q_PROPERTY(QString corporatePhone READ corporatePhone WRITE setCorporatePhone NOTIFY formChanged)
    Q_PROPERTY(QString corporateIdCard READ corporateIdCard WRITE setCorporateIdCard NOTIFY formChanged)
    Q_PROPERTY(QString corporateValidity READ corporateValidity NOTIFY formChanged)
    Q_PROPERTY(QString adminIdCard READ adminIdCard WRITE setAdminIdCard NOTIFY formChanged)
    Q_PROPERTY(QString adminValidity READ adminValidity NOTIFY formChanged)
    Q_PROPERTY(QString areasText READ areasText NOTIFY formChanged)
    Q_PROPERTY(QString areaIds READ areaIds NOTIFY formChanged)
    Q_PROPERTY(bool selectedCurrentCreator READ selectedCurrentCreator WRITE setSelectedCurrentCreator NOTIFY formChanged)
    Q_PROPERTY(bool showsAdminBlock READ showsAdminBlock NOTIFY formChanged)
    Q_PROPERTY(QString corporateChoiceText READ corporateChoiceText NOTIFY formChanged)
    Q_PROPERTY(QString creatorChoiceText READ creatorChoiceText NOTIFY formChanged)
    Q_PROPERTY(FileSingleUploadController* licenseFile MEMBER m_license CONSTANT)
    Q_PROPERTY(FileSingleUploadController* corporateFrontFile MEMBER m_corporateFront CONSTANT)
    Q_PROPERTY(FileSingleUploadController* corporateBackFile MEMBER m_corporateBack CONSTANT)
    Q_PROPERTY(FileSingleUploadController* adminFrontFile MEMBER m_adminFront CONSTANT)
    Q_PROPERTY(FileSingleUploadController* adminBackFile MEMBER m_adminBack CONSTANT)
    Q_PROPERTY(CompanyCreateModel* createModel READ createModel WRITE setCreateModel NOTIFY formChanged)
    Q_PROPERTY(CreateCompanyController* controller READ controller WRITE setController NOTIFY formChanged)
    Q_PROPERTY(int nickNameLimit READ nickNameLimit CONSTANT)
    // clang-format on
public:
    static constexpr int kNameLimit = 50;
    // The short name's one limit, here and in the organisation's settings.
    static constexpr int kNickNameLimit = 20;

    explicit CompanyCreateFormModel(QObject* parent = nullptr)
        : CompanyCreateFormModel(nullptr, nullptr, parent) {}
    CompanyCreateFormModel(UserService* users, FileService* files, QObject* parent = nullptr);
    ~CompanyCreateFormModel() override;

    // Fills the form from the request handed over (a CompanyCreateInfo, or nothing for an
    // empty form) and offers a draft kept for it.
    Q_INVOKABLE void start(const QVariant& initial = QVariant());
    Q_INVOKABLE void chooseCorporateValidity(const QDateTime& date);
    Q_INVOKABLE void chooseAdminValidity(const QDateTime& date);
    // The area selector's answer (a list of areas); anything else changes nothing.
    Q_INVOKABLE void setAreas(const QVariant& areas);
    // The checks, then the request under the progress overlay.
    Q_INVOKABLE bool submit();

    std::optional<FormProblem> problem() const;
    CompanyCreateInfo buildInfo() const;
    // Any of the ten text fields holds something.
    bool hasInput() const;

    QString licenseNumber() const { return m_licenseNumber; }
    void setLicenseNumber(const QString& v) { setField(m_licenseNumber, v); }
    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString& v) { setField(m_companyName, v); }
    QString companyNickName() const { return m_nickName; }
    void setCompanyNickName(const QString& v) { setField(m_nickName, v); }
    QString corporateName() const { return m_corporateName; }
    void setCorporateName(const QString& v) { setField(m_corporateName, v); }
    QString corporatePhone() const { return m_corporatePhone; }
    void setCorporatePhone(const QString& v) { setField(m_corporatePhone, v); }
    QString corporateIdCard() const { return m_corporateIdCard; }
    void setCorporateIdCard(const QString& v) { setField(m_corporateIdCard, v); }
    QString corporateValidity() const { return m_corporateValidity; }
    QString adminIdCard() const { return m_adminIdCard; }
    void setAdminIdCard(const QString& v) { setField(m_adminIdCard, v); }
    QString adminValidity() const { return m_adminValidity; }
    QString areasText() const { return m_areasText; }
    QString areaIds() const;
    bool selectedCurrentCreator() const { return m_creator; }
    void setSelectedCurrentCreator(bool creator);
    bool showsAdminBlock() const;
    QString corporateChoiceText() const;
    QString creatorChoiceText() const;
    static int nickNameLimit() { return kNickNameLimit; }
    CompanyCreateModel* createModel() const { return m_createModel; }
    void setCreateModel(CompanyCreateModel* model);
    CreateCompanyController* controller() const { return m_controller; }
    void setController(CreateCompanyController* controller);
    FileSingleUploadController* licenseFile() const { return m_license; }
    FileSingleUploadController* corporateFrontFile() const { return m_corporateFront; }
    FileSingleUploadController* corporateBackFile() const { return m_corporateBack; }
    FileSingleUploadController* adminFrontFile() const { return m_adminFront; }
    FileSingleUploadController* adminBackFile() const { return m_adminBack; }

signals:
    void formChanged();

protected:
    QString draftKey() const override;
    Json draftJson() const override;
    void applyDraft(const Json& draft) override;

private:
    void setField(QString& member, const QString& value);
    void recogniseLicense(const FileUploadInfo& file);
    // Reads a picture of an identity card; fill: whether what it read replaces the fields
    // (false for a picture the form was opened with, whose reading is only held).
    void recogniseCard(bool admin, bool portrait, const FileUploadInfo& file, bool fill);
    QList<CommonAnnex> annexes() const;

    std::optional<CompanyCreateInfo> m_initial;
    QString m_licenseNumber, m_companyName, m_nickName, m_corporateName, m_corporatePhone,
        m_corporateIdCard, m_corporateValidity, m_adminIdCard, m_adminValidity, m_areasText;
    // The areas chosen here (identifiers and names); none: the initial request's.
    std::optional<QPair<QStringList, QStringList>> m_areas;
    bool m_creator = true;
    std::optional<IDCardInfo> m_corporateCard, m_adminCard;
    FileSingleUploadController* m_license;
    FileSingleUploadController* m_corporateFront;
    FileSingleUploadController* m_corporateBack;
    FileSingleUploadController* m_adminFront;
    FileSingleUploadController* m_adminBack;
    QPointer<CompanyCreateModel> m_createModel;
    QPointer<CreateCompanyController> m_controller;
    RequestSlot m_licenseReading{this};
    RequestSlot m_corporateFrontReading{this};
    RequestSlot m_corporateBackReading{this};
    RequestSlot m_adminFrontReading{this};
    RequestSlot m_adminBackReading{this};
};

// "申请结果" of one creation request: its state, withdrawal while pending, and the request
// handed back for editing after a refusal.
class CompanyReviewDetailModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasState READ hasState NOTIFY detailChanged)
    Q_PROPERTY(bool isUnderReview READ isUnderReview NOTIFY detailChanged)
    Q_PROPERTY(bool isRejected READ isRejected NOTIFY detailChanged)
    Q_PROPERTY(QString title READ title NOTIFY detailChanged)
    Q_PROPERTY(QString detailLine READ detailLine NOTIFY detailChanged)
    Q_PROPERTY(QString createTime READ createTime NOTIFY detailChanged)
    Q_PROPERTY(QString picture READ picture NOTIFY detailChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY detailChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY detailChanged)
    Q_PROPERTY(QVariantList mainRows READ mainRows NOTIFY detailChanged)
    Q_PROPERTY(QVariantList adminRows READ adminRows NOTIFY detailChanged)
    Q_PROPERTY(QString areasName READ areasName NOTIFY detailChanged)
public:
    explicit CompanyReviewDetailModel(QObject* parent = nullptr)
        : CompanyReviewDetailModel(nullptr, parent) {}
    explicit CompanyReviewDetailModel(AddressService* service, QObject* parent = nullptr);

    Q_INVOKABLE void getReviewInfo(const QString& createId);
    // Under the progress overlay; cancelFinished follows either way (the panel closes).
    Q_INVOKABLE bool cancelCreateCompany(const QString& createId);
    // The request as the form takes it back (a CompanyCreateInfo); nothing without a detail.
    Q_INVOKABLE QVariant resubmitInfo() const;

    const std::optional<CompanyReviewInfoDetail>& detail() const { return m_detail; }
    bool hasState() const { return status().has_value(); }
    bool isUnderReview() const { return status() == CompanyReviewStatus::underReview; }
    bool isRejected() const { return status() == CompanyReviewStatus::rejected; }
    QString title() const;
    QString detailLine() const;
    QString createTime() const;
    QString picture() const;
    QString buttonText() const;
    QString reason() const;
    QVariantList mainRows() const;
    QVariantList adminRows() const;
    QString areasName() const;

signals:
    void detailChanged();
    void cancelFinished(bool cancelled);

private:
    std::optional<CompanyReviewStatus> status() const;
    std::optional<CompanyReviewInfoDetail> m_detail;
    RequestSlot m_load{this};
};
