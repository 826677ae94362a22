#pragma once

#include <QList>

#include "model/entity/address_info.h"
#include "model/entity/company.h"
#include "model/entity/company_creation.h"
#include "model/entity/organization_records.h"
#include "model/entity/user_info.h"
#include "net/api/async.h"

class BaseHttp;

// Organisations, their members and the tree of administrative areas.
class AddressService {
public:
    static AddressService& instance();
    explicit AddressService(BaseHttp* client = nullptr);

    // The signed-in user's organisations, in the server's order.
    Future<QList<Company>> getMyCompanyData();
    // The members of an organisation, in the server's order.
    Future<QList<UserInfo>> getAllPersonByCompanyId(const QString& companyId);
    // The full area tree: one root area whose sub-areas are the provinces.
    Future<QList<AddressInfo>> getAddressData();
    // The smaller tree (provinces and cities).
    Future<QList<AddressInfo>> getSimpleAddressData();

    // Organisation search, 20 to a page: the hits of page pageNum.
    Future<QList<OrganizationItem>> getOrganizationData(const QString& keyword, int pageNum);
    Future<Done> applyJoinCompany(const QString& companyId);
    // The user's own creation and join requests, in the server's order.
    Future<QList<CompanyReviewInfo>> getCreateRecord();
    Future<QList<CompanyReviewInfo>> getApplyJoinRecord();
    // The user's organisations with their members; keyword filters the members.
    Future<QList<AddressListItem>> getAddressListSearchData(const std::optional<QString>& keyword);
    Future<CompanyJoinReviewInfoDetail> getCompanyJoinReviewDetail(const QString& joinId);
    Future<Done> cancelApplyJoinCompany(const QString& joinId);
    // Every pending join request of an organisation (not paged).
    Future<QList<EmpApplyItem>> getNewApplyData(const QString& companyId);
    // approveStatus: "1" approve, "2" refuse.
    Future<Done> handleApply(const QString& id, const QString& approveStatus,
                             const QString& approveRemark);
    Future<Company> getCompanyInfo(const QString& companyId);
    Future<int> getApplyNum(const QString& companyId);
    Future<Done> applyResign(const QString& ecId);
    // isCurrentAdmin: the member is an administrator now (the role is revoked), else granted.
    Future<Done> setAdmin(const QString& ecId, bool isCurrentAdmin);

    // The user's pending creation request; none when the platform sends no object.
    Future<std::optional<CompanyReviewInfoDetail>> getCompanyCreateRecordUnderReview();
    // Whether the social credit code is taken already.
    Future<bool> checkCompanyIsCreated(const QString& code);
    Future<Done> createOrganization(const CompanyCreateInfo& info);
    Future<CompanyReviewInfoDetail> getCompanyReviewDetail(const QString& createId);
    // Withdraws a pending creation request (status "3").
    Future<Done> cancelCreateCompany(const QString& createId);
    // Sends the id and only the values given; answers the updated organisation. Areas go as
    // identifiers and names joined with ",".
    struct CompanyEdit {
        std::optional<QString> companyDescription;
        std::optional<QString> nickName;
        std::optional<QPair<QString, QString>> serviceAreas;  // ids, names
    };
    static Json editBody(const QString& id, const CompanyEdit& edit);
    Future<Company> editOrganization(const QString& id, const CompanyEdit& edit);
    Future<Done> hidePhoneChange(const QString& companyId, bool hide);

    // The search's body, shared with the open search.
    static Json searchBody(const QString& keyword, int pageNum);

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
