/*
 * Converts the figures of the home tab from and to JSON and works out two percentages from them.
 * Reading goes through field, which supplies a null for a missing key. The two amounts stay text
 * to keep their digits, and become numbers when the rate is worked out or the record is written.
 */
#include "model/entity/mediation_performance_info.h"

#include "net/api/json_transform_util.h"

namespace {

// The result refers into json or to the static null, so json must outlive it. Input that is not an
// object gives null for each key, and so a record of zeros.
const Json& field(const Json& json, const char* key) {
    static const Json absent;
    if (!json.is_object()) return absent;
    const auto it = json.find(key);
    return it == json.end() ? absent : *it;
}

QString amountText(const Json& value) {
    // Only a number, or text that reads as one, is shown; anything else is the absent 0.
    if (!JsonTransformUtil::parseDoubleOrNull(value)) return QStringLiteral("0");
    return JsonTransformUtil::numberText(value).trimmed();
}

double amountValue(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

MediationPerformanceInfo MediationPerformanceInfo::fromJson(const Json& json) {
    using namespace JsonTransformUtil;
    MediationPerformanceInfo p;
    p.mediationCaseNum = parseInt(field(json, "mediationCaseNum"));
    p.totalCaseNum = parseInt(field(json, "totalCaseNum"));
    p.mediationAmount = amountText(field(json, "mediationAmount"));
    p.repaymentAmount = amountText(field(json, "repaymentAmount"));
    p.allowance = parseDouble(field(json, "allowance"));
    p.totalAllowance = parseDouble(field(json, "totalAllowance"));
    p.mediation = parseInt(field(json, "mediation"));
    p.complete = parseInt(field(json, "complete"));
    p.recycle = parseInt(field(json, "recycle"));
    return p;
}

Json MediationPerformanceInfo::toJson() const {
    // The kept text is parsed again so that it leaves as a JSON number: "1000.5" goes out as
    // 1000.5, not as a string. Text that is no JSON number goes out as 0.
    const auto number = [](const QString& text) {
        const Json parsed = JsonText::parse(text.toUtf8()).value_or(Json(0));
        return parsed.is_number() ? parsed : Json(0);
    };
    Json j = Json::object();
    j["mediationCaseNum"] = mediationCaseNum;
    j["totalCaseNum"] = totalCaseNum;
    j["mediationAmount"] = number(mediationAmount);
    j["repaymentAmount"] = number(repaymentAmount);
    j["allowance"] = allowance;
    j["totalAllowance"] = totalAllowance;
    j["mediation"] = mediation;
    j["complete"] = complete;
    j["recycle"] = recycle;
    return j;
}

double MediationPerformanceInfo::mediationSuccessRate() const {
    const double mediated = amountValue(mediationAmount);
    const double repaid = amountValue(repaymentAmount);
    // A zero divisor is caught here. With 200000 mediated and 50000 repaid the rate is 25.
    if (mediated == 0 || repaid == 0) return 0;
    return repaid / mediated * 100;
}

double MediationPerformanceInfo::acceptancePercent() const {
    if (mediationCaseNum == 0 || totalCaseNum == 0) return 0;
    // Dividing the integers directly would cut the fraction: 30 of 40 would give 0 instead of 75.
    return double(mediationCaseNum) / double(totalCaseNum) * 100;
}
