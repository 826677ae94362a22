#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

#include "core/json.h"
#include "model/entity/common_annex.h"
#include "model/entity/company.h"
#include "model/entity/organization_records.h"

// One stored creation request as the platform returns it; every text may be absent.
struct CompanyReviewInfoDetail {
    std::optional<QString> id, socialCreditCode, companyName, nickName, address, contact, telephone,
        applyPerson, applyTime, reviewTime, cancelTime, status, areaServiceCode, businessType;
    // A number or numeric text on the wire.
    std::optional<qint64> personLimit;
    std::optional<QString> isHideMobile, areaIds, serviceAreas, serviceAreasName,
        companyDescription, refuseReason, chargeDuty, companyNature, createUserId, createUserName,
        createTime, modifyTime, adminType, corporateName, corporatePhone, corporateIdCard,
        corporateIdCardExpireDate, adminName, adminPhone, adminIdCard, adminIdCardExpireDate,
        recordFlag, applyPersonMobile, applyPersonName, reSubmit, todoEdit;
    QList<CommonAnnex> todoCompanyAnnexList;
    // Kept as received.
    Json areaEntityList = Json::array();

    // Throws JsonReadError when it is no object or a text field holds another type.
    static CompanyReviewInfoDetail fromJson(const Json& json);
    Json toJson() const;
    std::optional<CompanyReviewStatus> reviewStatus() const {
        return CompanyReviewStatusNs::fromCode(status);
    }
};

// A creation request as the client builds and sends it; also what fills the form.
struct CompanyCreateInfo {
    QString socialCreditCode, companyName, nickName, corporateName, corporatePhone, corporateIdCard,
        corporateSex, corporateAddress, corporateBirthday, corporateIdCardExpireDate, adminName,
        adminPhone, adminIdCard, adminIdCardExpireDate, adminSex, adminAddress, adminBirthday,
        address, serviceAreas, serviceAreasName;
    bool reSubmit = false;
    QList<CommonAnnex> todoCompanyAnnexList;
    // In memory only: the stored request this one was reopened from.
    QString sourceId;
    std::optional<CompanyType> companyType;
    // True: the creator becomes the super administrator.
    std::optional<bool> selectedCurrentCreator;

    // "2" when the creator is the super administrator (also when unset), "1" otherwise.
    QString adminType() const;
    QString businessType() const;
    bool isPeopleMediation() const { return companyType == CompanyType::peopleMediation; }
    bool creatorIsAdmin() const { return selectedCurrentCreator.value_or(true); }
    // The keys in the platform's order.
    Json toJson() const;
    // A refused request reopened for editing: its values, the recognition-only ones empty.
    static CompanyCreateInfo fromCompanyReviewInfo(const CompanyReviewInfoDetail& detail);
    std::optional<CommonAnnex> annexOf(AnnexType type) const;
};

// Handed from the application history to the address book through QML.
Q_DECLARE_METATYPE(CompanyCreateInfo)

// What recognition read from a business licence.
struct BusinessLicenseInfo {
    std::optional<QString> registCode, sellerFullName, legalPerson;
    static BusinessLicenseInfo fromJson(const Json& json);
};
