#include "model/entity/earnings_records.h"

#include "util/money.h"

namespace EarningsJson {

qint64 cents(const Json& object, const char* key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    std::optional<qint64> value;
    constexpr qint64 kLimit = 1'000'000'000'000'000;  // yuan; beyond it the value is nonsense
    if (it->is_number_unsigned()) {
        const quint64 yuan = it->get<quint64>();
        if (yuan < quint64(kLimit)) value = qint64(yuan) * 100;
    } else if (it->is_number_integer()) {
        const qint64 yuan = it->get<qint64>();
        if (yuan > -kLimit && yuan < kLimit) value = yuan * 100;
    } else if (it->is_number())
        value = Money::centsFromDouble(it->get<double>());
    else if (it->is_string())
        value = Money::centsFromText(JsonText::fromStd(it->get<std::string>()));
    return value.value_or(0);
}

}  // namespace EarningsJson

CashStat CashStat::fromJson(const Json& json) {
    return {EarningsJson::cents(json, "canWithdrawal"),
            EarningsJson::cents(json, "inReviewWithdrawal"),
            EarningsJson::cents(json, "totalWithdrawal")};
}
