/*
 * Reads repayment plans and the mediation figures of an organisation. The list and the status
 * counts take the same company and search text, so a screen can pass both calls the same filter
 * and keep them in step. Answers of an unexpected shape become empty lists in those two calls,
 * while the bill and the figures go straight to their record's fromJson.
 */
#include "net/service/case_service.h"

#include <QUrl>

#include "net/api/base_http.h"
#include "net/api/json_transform_util.h"

namespace {
// Ends with a slash, so endpoint names are appended without one.
const QString kBase = QStringLiteral("/order-service/repaymentInfo/");
}

CaseService& CaseService::instance() {
    static CaseService service;
    return service;
}

CaseService::CaseService(BaseHttp* client) : m_client(client) {}

BaseHttp& CaseService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Future<QList<RepaymentInfo>> CaseService::getMediationRepaymentList(
    int pageNumber, const std::optional<QString>& process, const Company& company,
    const QString& likeStr) {
    Json search = Json::object();
    // Without a status the key stays in the body and holds null, which asks for plans of all
    // statuses.
    search["process"] = JsonText::orNull(process);
    search["lawyerCoId"] = JsonText::toStd(company.id);
    search["businessType"] = JsonText::orNull(company.businessType);
    search["likeStr"] = JsonText::toStd(likeStr);
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = kPageSize;
    // The filter is nested under searchExample, apart from the paging fields. It is moved because
    // search is not used again.
    body["searchExample"] = std::move(search);
    return client().postAs(kBase + QStringLiteral("getMediationRepaymentInfo"), std::move(body),
                           [](Json&& data) {
                               QList<RepaymentInfo> out;
                               if (!data.is_object()) return out;
                               const auto rows = data.find("content");
                               // A missing or non-array "content" gives an empty list and not a
                               // failure, so the caller sees the same result as for a page without
                               // rows.
                               if (rows == data.end() || !rows->is_array()) return out;
                               for (const Json& row : *rows)
                                   out.append(RepaymentInfo::fromJson(row));
                               return out;
                           });
}

Future<QList<QPair<QString, qint64>>> CaseService::getMediationRepaymentSearchCondition(
    const Company& company, const QString& likeStr) {
    // The filter fields lie at the top level here, with no paging and no process, since the answer
    // is a count for each status.
    Json body = Json::object();
    body["lawyerCoId"] = JsonText::toStd(company.id);
    body["businessType"] = JsonText::orNull(company.businessType);
    body["likeStr"] = JsonText::toStd(likeStr);
    return client().postAs(
        kBase + QStringLiteral("getMediationRepaymentInfoCondition"), std::move(body),
        [](Json&& data) {
            QList<QPair<QString, qint64>> out;
            if (!data.is_object()) return out;
            // The answer is one object with status codes as keys: {"1": 5, "2": 0} becomes the
            // pairs ("1", 5) and ("2", 0). A list of pairs keeps the order in which the object is
            // walked.
            for (auto it = data.begin(); it != data.end(); ++it)
                out.append({JsonText::fromStd(it.key()), JsonTransformUtil::parseInt(it.value())});
            return out;
        });
}

Future<RepaymentInfo> CaseService::getMediationRepaymentBill(const QString& caseId) {
    return client().getAs(ApiPath(kBase + QStringLiteral("findMediationRecordForApp/%1"), {caseId}),
                          {}, [](Json&& data) { return RepaymentInfo::fromJson(data); });
}

Future<MediationPerformanceInfo> CaseService::getMediationPerformance(const QString& companyId) {
    return client().getAs(
        ApiPath(QStringLiteral("/order-service/caseInfoI/getPeopleMediationHome/%1"), {companyId}),
        {}, [](Json&& data) { return MediationPerformanceInfo::fromJson(data); });
}
