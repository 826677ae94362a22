#pragma once

#include <QList>
#include <QStringList>

#include "model/entity/case_review_info.h"
#include "model/entity/company.h"
#include "model/entity/external_mediation_info.h"
#include "model/entity/update_records.h"
#include "net/api/async.h"

class BaseHttp;

// Mediation orders: the case lists, receiving, giving back and transfer.
class MediateService {
public:
    static constexpr int kPageSize = 100;

    static MediateService& instance();
    explicit MediateService(BaseHttp* client = nullptr);

    // statusCode: "0" pending, "1" in mediation, "2" completed.
    Future<ExternalMediationResponse> getExternalMediationList(
        int pageNumber, const QString& statusCode, const Company& company,
        const CaseSearchCondition& condition);
    Future<ExternalMediationResponse> getMediationReclaimedList(
        int pageNumber, const Company& company, const CaseSearchCondition& condition);
    Future<Done> externalMediateReceiving(const QString& id, const Company& company);
    Future<Done> externalMediateBatchReceiving(const QStringList& ids, const Company& company);
    Future<Done> giveUpExternalMediation(const QStringList& caseIds);
    Future<Done> distributionCase(const QStringList& caseIds, const QString& mediatorId,
                                  const QString& mediatorName);

    // The case detail and the reviews of its updates (newest first).
    Future<ExternalMediationInfo> getExternalMediationDetail(const QString& caseId,
                                                             const QString& lawyerId,
                                                             const QString& role);
    Future<QList<CaseReviewInfo>> getExternalMediationUpdateHistories(const QString& caseId,
                                                                      const QString& lawyerCoId);
    // recordId: the case's mediation record, none when it has none yet.
    Future<Done> externalMediateUpdateRemark(const std::optional<QString>& recordId,
                                             const QString& content, const QString& caseId,
                                             const QString& caseNo, const Company& company);
    static constexpr int kReviewPageSize = 20;
    Future<QList<CaseReviewItemData>> getExternalMediationReviewList(
        int pageNumber, const QString& lawyerCoId, const std::optional<QString>& reviewStatus,
        const QString& debtorName);
    Future<QList<CaseReviewCountInfo>> getExternalMediationReviewCondition(const Company& company);
    Future<CaseReviewInfo> getCaseReviewDetail(const QString& id);
    Future<Done> externalMediateCancelReview(const QString& id, const QString& caseId,
                                             const std::optional<QString>& caseStage);

    // The update form: what is known of the agreement, the payees, and the submission (the
    // created review's id, none when the answer names none).
    Future<RepaymentAgreementInfo> getReachAgreementInfo(const QString& caseId);
    Future<QList<CompanySimpleInfo>> getExternalMediatePayeeList(const QString& caseId);
    Future<std::optional<QString>> externalMediateUpdate(Json body);

    // Request bodies, apart so they can be checked without a server.
    static Json listBody(int pageNumber, const QString& statusCode, const Company& company,
                         const CaseSearchCondition& condition);
    static Json reclaimedBody(int pageNumber, const Company& company,
                              const CaseSearchCondition& condition);
    static Json receiveBody(const QString& id, const Company& company);

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
