#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "core/json.h"

// The signed-in user's role in an organisation.
namespace JobRole {
Q_NAMESPACE
enum class JobRoleType { superAdmin, admin, staff };
Q_ENUM_NS(JobRoleType)

// "-1" super administrator, "0" administrator; any other code (or none) is a member.
JobRoleType fromCode(const std::optional<QString>& code);
// Shown in member lists; a member has no label.
QString label(JobRoleType role);
QString labelOfCode(const std::optional<QString>& code);
}  // namespace JobRole
using JobRoleType = JobRole::JobRoleType;

enum class CompanyType { peopleMediation };

// An organisation as seen by the signed-in user.
class Company {
    Q_GADGET
    QML_VALUE_TYPE(company)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString companyName READ companyNameText CONSTANT)
    Q_PROPERTY(QString nickName READ nickNameText CONSTANT)
    Q_PROPERTY(QString serviceAreasName READ serviceAreasNameText CONSTANT)
    Q_PROPERTY(QString businessType READ businessTypeText CONSTANT)
    Q_PROPERTY(QString role READ roleText CONSTANT)
    Q_PROPERTY(int totalPeople MEMBER totalPeople CONSTANT)
    Q_PROPERTY(QString corporateName READ corporateNameText CONSTANT)
    Q_PROPERTY(QString companyDescription READ companyDescriptionText CONSTANT)
    Q_PROPERTY(QString roleLabel READ roleLabel CONSTANT)
    Q_PROPERTY(bool isStaff READ isStaff CONSTANT)
    Q_PROPERTY(bool isSuperAdmin READ isSuperAdmin CONSTANT)
    Q_PROPERTY(bool isAdmin READ isAdmin CONSTANT)
    Q_PROPERTY(bool isPeopleMediation READ isPeopleMediation CONSTANT)

public:
    static constexpr const char* kPeopleMediationType = "4.2";

    QString id;
    std::optional<QString> companyName;
    std::optional<QString> nickName;
    std::optional<QString> serviceAreasName;
    std::optional<QString> serviceAreas;
    std::optional<QString> socialCreditCode;
    std::optional<QString> companyDescription;
    std::optional<QString> isHideMobile;
    std::optional<QString> businessType;
    int totalPeople = 0;
    std::optional<QString> role;
    std::optional<QString> corporateName;
    std::optional<QString> corporatePhone;
    std::optional<QString> corporateIdCard;
    std::optional<QString> corporateIdCardExpireDate;
    bool adminIsCreator = false;
    std::optional<QString> adminName;
    std::optional<QString> adminIdCard;
    std::optional<QString> adminIdCardExpireDate;

    // Throws JsonReadError when "id" is missing, a text field holds another type or
    // "adminIsCreator" is not a boolean.
    static Company fromJson(const Json& json);
    static QList<Company> listFromJson(const Json& json);
    // The cached copy: only "id", "companyName", "nickName", "businessType" and "role".
    Json toJson() const;

    std::optional<CompanyType> companyType() const;
    JobRoleType myJobRole() const { return JobRole::fromCode(role); }
    bool isStaff() const { return myJobRole() == JobRoleType::staff; }
    bool isSuperAdmin() const { return myJobRole() == JobRoleType::superAdmin; }
    bool isAdmin() const { return myJobRole() == JobRoleType::admin; }
    bool isPeopleMediation() const { return companyType() == CompanyType::peopleMediation; }
    QString roleLabel() const { return JobRole::label(myJobRole()); }

    // Two records are the same organisation state when their cached forms are equal.
    static bool same(const std::optional<Company>& a, const std::optional<Company>& b);
    static bool sameList(const QList<Company>& a, const QList<Company>& b);

private:
    QString idText() const { return id; }
    QString companyNameText() const { return companyName.value_or(QString()); }
    QString nickNameText() const { return nickName.value_or(QString()); }
    QString serviceAreasNameText() const { return serviceAreasName.value_or(QString()); }
    QString businessTypeText() const { return businessType.value_or(QString()); }
    QString roleText() const { return role.value_or(QString()); }
    QString corporateNameText() const { return corporateName.value_or(QString()); }
    QString companyDescriptionText() const { return companyDescription.value_or(QString()); }
};
