#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

#include "core/json.h"
#include "model/entity/company.h"

// The review state of a join or creation request; codes are texts on the wire.
namespace CompanyReviewStatusNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(CompanyReviewStatus)
enum class CompanyReviewStatus { underReview, passed, rejected, cancelled, revoked };
Q_ENUM_NS(CompanyReviewStatus)

// "0" "1" "2" "3" "8"; any other code, or none, is no status.
std::optional<CompanyReviewStatus> fromCode(const std::optional<QString>& code);
QString code(CompanyReviewStatus status);
// The history's label; no status reads as under review.
QString label(std::optional<CompanyReviewStatus> status);
// ThemeModel::StatusButtonType as an int, for the label's colours.
int buttonType(std::optional<CompanyReviewStatus> status);
}  // namespace CompanyReviewStatusNs
using CompanyReviewStatus = CompanyReviewStatusNs::CompanyReviewStatus;

// One organisation found by a search.
class OrganizationItem {
    Q_GADGET
    QML_VALUE_TYPE(organizationItem)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString companyName READ companyNameText CONSTANT)
    Q_PROPERTY(QString businessType READ businessTypeText CONSTANT)
public:
    QString id;
    std::optional<QString> companyName;
    std::optional<QString> businessType;

    static OrganizationItem fromJson(const Json& json);
    // The "content" list of a search page; none when the data or the list is absent.
    static QList<OrganizationItem> listFromPage(const Json& data);
    Json toJson() const;
    bool operator==(const OrganizationItem&) const = default;

private:
    QString companyNameText() const { return companyName.value_or(QString()); }
    QString businessTypeText() const { return businessType.value_or(QString()); }
};

// One entry of the application history: a join request or a creation request.
class CompanyReviewInfo {
    Q_GADGET
    QML_VALUE_TYPE(companyReviewInfo)
    Q_PROPERTY(QString createId READ createIdText CONSTANT)
    Q_PROPERTY(QString joinId READ joinIdText CONSTANT)
    Q_PROPERTY(bool isCreation READ isCreation CONSTANT)
    Q_PROPERTY(QString kindText READ kindText CONSTANT)
    Q_PROPERTY(QString companyName READ companyNameText CONSTANT)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT)
    Q_PROPERTY(int statusType READ statusType CONSTANT)
public:
    std::optional<QString> createId;
    std::optional<QString> joinId;
    std::optional<QString> companyName;
    std::optional<QString> status;
    std::optional<QString> approveStatus;

    static CompanyReviewInfo fromJson(const Json& json);
    static QList<CompanyReviewInfo> listFromJson(const Json& json);
    Json toJson() const;

    bool isCreation() const { return createId.has_value(); }
    std::optional<CompanyReviewStatus> reviewStatus() const;
    QString kindText() const;
    QString statusLabel() const { return CompanyReviewStatusNs::label(reviewStatus()); }
    int statusType() const { return CompanyReviewStatusNs::buttonType(reviewStatus()); }
    bool operator==(const CompanyReviewInfo&) const = default;

private:
    QString createIdText() const { return createId.value_or(QString()); }
    QString joinIdText() const { return joinId.value_or(QString()); }
    QString companyNameText() const { return companyName.value_or(QString()); }
};

// One member of an organisation, as the address book lists it.
class Emp {
    Q_GADGET
    QML_VALUE_TYPE(emp)
    Q_PROPERTY(QString employeeName MEMBER employeeName CONSTANT)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(QString mobile MEMBER mobile CONSTANT)
    Q_PROPERTY(QString headImgUrl READ headImgUrlText CONSTANT)
    Q_PROPERTY(QString ecId MEMBER ecId CONSTANT)
    Q_PROPERTY(QString viewerRole MEMBER viewerRole CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString roleTag READ roleTag CONSTANT)
public:
    QString employeeName;
    QString id;
    QString role;
    QString mobile;
    std::optional<QString> status;
    std::optional<QString> headImgUrl;
    std::optional<QString> isHideMobile;
    QString ecId;
    QString orderReceivingStatus = QStringLiteral("1");
    bool isQualificationCertification = false;
    bool isRealNameAuthentication = false;
    QString description;
    // Not from the server: the signed-in user's role where the member was listed.
    QString viewerRole;

    // Throws JsonReadError when a required key is missing.
    static Emp fromJson(const Json& json);
    Json toJson() const;

    bool hidesMobile() const { return isHideMobile == QStringLiteral("1"); }
    // The number as others see it: a hidden one loses its first run of four digits from the
    // fourth character on ("138****0001"); a shorter one is shown as it is.
    QString shownMobile() const;
    bool receivingOrders() const { return orderReceivingStatus == QStringLiteral("1"); }
    // "超级管理员" / "管理员", none for a member.
    QString roleTag() const;
    bool operator==(const Emp&) const = default;

private:
    QString headImgUrlText() const { return headImgUrl.value_or(QString()); }
};

// One of the user's organisations with its members.
class AddressListItem {
    Q_GADGET
    QML_VALUE_TYPE(addressListItem)
    Q_PROPERTY(QString companyId MEMBER companyId CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(QString companyName READ companyName CONSTANT)
    Q_PROPERTY(Company company READ companyRecord CONSTANT)
    Q_PROPERTY(QVariantList members READ memberList CONSTANT)
    Q_PROPERTY(bool hasCompany READ hasCompany CONSTANT)
public:
    QString companyId;
    std::optional<QString> businessType;
    QString role;
    std::optional<QString> status;
    QList<Emp> empList;
    std::optional<Company> company;
    int totalNewEmployee = 0;

    // Each member's viewerRole is this item's role.
    static AddressListItem fromJson(const Json& json);
    static QList<AddressListItem> listFromJson(const Json& json);
    Json toJson() const;

    bool hasCompany() const { return company.has_value(); }
    QString companyName() const {
        return company ? company->companyName.value_or(QString()) : QString();
    }

private:
    Company companyRecord() const { return company.value_or(Company()); }
    QVariantList memberList() const;
};

// One join request, as its applicant sees it.
class CompanyJoinReviewInfoDetail {
    Q_GADGET
    QML_VALUE_TYPE(companyJoinReviewInfoDetail)
public:
    std::optional<QString> companyId;
    std::optional<QString> createTime;
    std::optional<QString> approveStatus;
    std::optional<QString> approvalTime;
    std::optional<QString> cancelTime;
    std::optional<QString> approveRemark;

    static CompanyJoinReviewInfoDetail fromJson(const Json& json);
    std::optional<CompanyReviewStatus> reviewStatus() const {
        return CompanyReviewStatusNs::fromCode(approveStatus);
    }
    bool operator==(const CompanyJoinReviewInfoDetail&) const = default;
};

// One pending join request, as an administrator sees it.
class EmpApplyItem {
    Q_GADGET
    QML_VALUE_TYPE(empApplyItem)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString employeeName READ employeeNameText CONSTANT)
    Q_PROPERTY(QString mobile READ mobileText CONSTANT)
    Q_PROPERTY(QString headImg READ headImgText CONSTANT)
public:
    std::optional<QString> id;
    std::optional<QString> employeeId;
    std::optional<QString> employeeName;
    std::optional<QString> mobile;
    std::optional<QString> headImg;

    static EmpApplyItem fromJson(const Json& json);
    static QList<EmpApplyItem> listFromJson(const Json& json);
    Json toJson() const;
    bool operator==(const EmpApplyItem&) const = default;

private:
    QString idText() const { return id.value_or(QString()); }
    QString employeeNameText() const { return employeeName.value_or(QString()); }
    QString mobileText() const { return mobile.value_or(QString()); }
    QString headImgText() const { return headImg.value_or(QString()); }
};
