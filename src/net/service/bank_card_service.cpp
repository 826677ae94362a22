/*
 * Lists, adds and removes bank cards, and fetches the bank directory. An addition starts as a
 * BankCardForm, which toJson turns into the request body that addBankCard posts. The two list
 * calls parse their answers into records, while adding and deleting report only completion.
 */
#include "net/service/bank_card_service.h"

#include "net/api/base_http.h"

using JsonText::toStd;

Json BankCardForm::toJson() const {
    Json j = Json::object();
    j["type"] = "1";  // only personal cards are added
    j["bankAccountName"] = toStd(bankAccountName);
    j["bankId"] = toStd(bankId);
    j["bankName"] = toStd(bankName);
    j["openBank"] = toStd(openBank);
    // remove() edits in place, so it works on a copy and the form keeps the number as typed: "6222
    // 0212" is sent as "62220212". Only the plain space is dropped; a dash or tab would stay.
    j["bankCardNo"] = toStd(QString(bankCardNo).remove(u' '));
    j["province"] = toStd(province);
    j["provinceId"] = toStd(provinceId);
    j["city"] = toStd(city);
    j["cityId"] = toStd(cityId);
    // The form asks for neither; no SMS code goes with an addition.
    j["idCard"] = "";
    j["mobile"] = "";
    // These two keys are sent as JSON null, unlike the empty strings above.
    j["msgId"] = nullptr;
    j["msgCode"] = nullptr;
    j["isDefault"] = false;
    return j;
}

BankCardService& BankCardService::instance() {
    static BankCardService service;
    return service;
}

BankCardService::BankCardService(BaseHttp* client) : m_client(client) {}

BaseHttp& BankCardService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Future<QList<BankCardInfo>> BankCardService::bankCardList() {
    return client().getAs(QStringLiteral("/user-service/bankCard/getBankCard"), {},
                          [](Json&& data) { return BankCardInfo::listFromJson(data); });
}

Future<Done> BankCardService::addBankCard(const BankCardForm& form) {
    return client()
        .post(QStringLiteral("/user-service/bankCard/addBankCard"), form.toJson())
        .map([](const Json&) { return Done{}; });
}

Future<Done> BankCardService::deleteBank(const QString& id) {
    return client()
        .get(ApiPath(QStringLiteral("/user-service/bankCard/cancelBankCard/%1"), {id}))
        .map([](const Json&) { return Done{}; });
}

Future<QList<BankOrgan>> BankCardService::bankOrganList() {
    return client().getAs(QStringLiteral("/transfer-service/bankInfo/all"), {},
                          [](Json&& data) { return BankOrgan::listFromJson(data); });
}
