#pragma once

#include <QList>
#include <QStringList>

#include "model/entity/company.h"
#include "model/entity/external_mediation_info.h"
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
