/*
 * Backs the bank card pages: unbinding a card, filling in the add form, searching the bank
 * directory, picking a card in a dialog and confirming a phone by code. Each model hands its
 * service to provide() when built and fetches it with service<>() when a request is made.
 * Unbinding and adding go through runAction after an actionRunning() check; the directory, the
 * card choice and the code request each use their own RequestSlot. The add form's setters all
 * write into one form record, which problem() checks and submit() sends. Outcomes reach the pages
 * as signals.
 */
#include "ui/pages/earnings/bank_card_models.h"

#include "model/entity/address_info.h"
#include "net/service/user_service.h"
#include "ui/dialog/dialogs.h"
#include "util/log.h"
#include "util/my_toast.h"
#include "util/string_split_util.h"
#include "view_model/base/base_form_model.h"

BankCardModel::BankCardModel(BankCardService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
}

bool BankCardModel::deleteCard(const QString& id, bool overlay) {
    // Refused before the request exists: one made and then dropped may already have gone out.
    if (actionRunning()) return false;
    auto work = service<BankCardService>().deleteBank(id);
    return runAction<Done>(overlay ? showProgressDialog(work) : work, [this, id](const Done&) {
        toast().showSuccess(QStringLiteral("解绑成功"));
        auto* list = rows();
        // Walks from the end so that a removal never shifts a row still to be visited. With
        // matches at rows 1 and 2, a forward walk would remove row 1 and step past the other.
        for (int row = int(list->rows().size()) - 1; row >= 0; --row)
            if (list->at(row).id == id) list->removeAt(row);
        // No reload follows, so the empty state has to be set here when the last card goes.
        if (list->rowCount() == 0) setEmpty();
        emit deleted(id);
    });
}

BankCardAddModel::BankCardAddModel(BankCardService* service, QObject* parent) : BaseModel(parent) {
    provide(service);
}

void BankCardAddModel::setBankAccountName(const QString& text) {
    const QString cut = text.left(kTextLimit);
    if (cut == m_form.bankAccountName) return;
    m_form.bankAccountName = cut;
    emit formChanged();
}

void BankCardAddModel::setBankCardNo(const QString& text) {
    QString digits;
    // Only ASCII digits pass, which also drops the grouping spaces when the shown text is edited
    // and handed back. QChar::isDigit would let digits of other scripts through.
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') digits.append(c);
    QString grouped = StringSplitUtil::splitStr(digits);
    // The limit counts the spaces too. With one space between groups of four, 26 digits take 26 +
    // 6 = 32 characters and fit; a 27th makes 33 and is chopped.
    while (grouped.size() > kCardNoLimit) {
        digits.chop(1);
        grouped = StringSplitUtil::splitStr(digits);
    }
    m_form.bankCardNo = digits;
    // Always told: the field may hold what was refused and must show the kept text again.
    m_cardNo = grouped;
    emit formChanged();
}

void BankCardAddModel::setOpenBank(const QString& text) {
    const QString cut = text.left(kTextLimit);
    if (cut == m_form.openBank) return;
    m_form.openBank = cut;
    emit formChanged();
}

// Id and name must change together: problem() tests only the name, yet the id is sent along with
// it.
void BankCardAddModel::setBank(const BankOrgan& bank) {
    m_form.bankId = bank.bankCodeId;
    m_form.bankName = bank.bankName.left(kTextLimit);
    emit formChanged();
}

// Only the first area is read. An answer that is no list, an empty list or a first entry of
// another type leaves province unset.
bool BankCardAddModel::setArea(const QVariant& areas) {
    const QVariantList list = areas.toList();
    std::optional<AddressInfo> province;
    if (!list.isEmpty() && list.first().canConvert<AddressInfo>())
        province = list.first().value<AddressInfo>();
    // The branch's city is the first sub-area; without one the location stays unchosen.
    const bool chosen = province && !province->nodes.isEmpty();
    // All of these are written on every call, so a refused answer also wipes an earlier choice and
    // submit() is then stopped by the city check.
    m_form.province = chosen ? province->text : QString();
    m_form.provinceId = chosen ? province->id : QString();
    m_form.city = chosen ? province->nodes.first().text : QString();
    m_form.cityId = chosen ? province->nodes.first().id : QString();
    // For display only: province "A" with first sub-area "B" gives "A-B", cut at 30 characters,
    // while the form keeps both names uncut.
    m_areaText = chosen ? (m_form.province + u'-' + m_form.city).left(kTextLimit) : QString();
    emit formChanged();
    // The hint is for a province that came without a city; an answer holding no province clears
    // the fields silently.
    if (!chosen && province) toast().showInfo(QStringLiteral("请选择开户行支行所在地"));
    return chosen;
}

// The checks look for presence only. The city id stands for the whole location, because setArea
// fills or clears province and city as one.
QString BankCardAddModel::problem() const {
    const auto first =
        FormChecks()
            .require(!m_form.bankAccountName.isEmpty(), QStringLiteral("请选择开户名"))
            .require(!m_form.bankCardNo.isEmpty(), QStringLiteral("请输入银行卡号"))
            .require(!m_form.bankName.isEmpty(), QStringLiteral("请选择开户行"))
            .require(!m_form.openBank.isEmpty(), QStringLiteral("请输入开户行支行名称"))
            .require(!m_form.cityId.isEmpty(), QStringLiteral("请选择开户行支行所在地"))
            .first();
    return first ? first->message : QString();
}

bool BankCardAddModel::submit() {
    if (const QString p = problem(); !p.isEmpty()) {
        toast().showInfo(p);
        return false;
    }
    // Must come before the next statement: its arguments are evaluated first, so addBankCard would
    // already have been called by the time runAction could refuse.
    if (actionRunning()) return false;
    return runAction<Done>(showProgressDialog(service<BankCardService>().addBankCard(m_form)),
                           [this](const Done&) {
                               toast().showSuccess(QStringLiteral("添加成功"));
                               emit added();
                           });
}

BankOrganChooseModel::BankOrganChooseModel(BankCardService* service, QObject* parent)
    : BaseModel(parent), m_shown(new RecordListModel<BankOrgan>(this)) {
    provide(service);
}

// With init false the page keeps its present state until the answer comes. refreshFinished follows
// success and failure alike, so a waiting pull is released either way.
void BankOrganChooseModel::initData(bool init) {
    if (init) setBusy();
    m_load.start<QList<BankOrgan>>(
        service<BankCardService>().bankOrganList(),
        [this](const QList<BankOrgan>& banks) {
            m_all = banks;
            apply();
            // Judged on the whole directory, not on the filtered rows: a keyword without hits
            // shows an empty list in the idle state.
            if (m_all.isEmpty())
                setEmpty();
            else
                setIdle();
            emit refreshFinished();
        },
        [this](const AppError& error) {
            setError(error);
            emit refreshFinished();
        });
}

void BankOrganChooseModel::search(const QString& keyword) {
    if (keyword != m_keyword) {
        m_keyword = keyword;
        emit keywordChanged();
    }
    // Runs for an unchanged keyword too; only the signal is guarded.
    apply();
}

void BankOrganChooseModel::apply() {
    // Filters from the full directory each time, so shortening the keyword brings banks back
    // without a request.
    m_shown->replaceAll(BankOrgan::filter(m_all, m_keyword));
}

SelectBankModel::SelectBankModel(BankCardService* service, QObject* parent) : BaseModel(parent) {
    provide(service);
}

QVariantList SelectBankModel::cards() const {
    QVariantList out;
    for (const auto& c : m_cards) out.append(QVariant::fromValue(c));
    return out;
}

void SelectBankModel::load() {
    m_load.start<QList<BankCardInfo>>(
        service<BankCardService>().bankCardList(),
        [this](const QList<BankCardInfo>& cards) {
            m_cards = BankCardInfo::personalOnly(cards);
            // Set even when no personal card is left, which lets the dialog tell "no cards" from
            // "not loaded yet". A failure leaves it as it was.
            m_loaded = true;
            emit changed();
        },
        [this](const AppError&) {
            toast().showError(QStringLiteral("银行卡获取失败"));
            emit failed();
        });
}

void SelectBankDialog::show() {
    DialogRequest::show(QStringLiteral("SelectBankPopup.qml"), {});
}

void SelectBankDialog::answered(const QVariant& result) {
    // The exact type decides: a card is the choice, a bool true asks to add one, and false, an
    // invalid variant or anything else counts as dismissal. One answer gives one signal.
    if (result.metaType() == QMetaType::fromType<BankCardInfo>())
        emit cardChosen(result.value<BankCardInfo>());
    else if (result.metaType() == QMetaType::fromType<bool>() && result.toBool())
        emit addRequested();
    else
        emit dismissed();
}

BankCardAddVerifyPhoneModel::BankCardAddVerifyPhoneModel(UserService* service, QObject* parent)
    : BaseModel(parent) {
    provide(service);
    // Only configured here. The count stands at 120 and does not move until a code request
    // succeeds and starts the timer.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &BankCardAddVerifyPhoneModel::tick);
}

void BankCardAddVerifyPhoneModel::setPhone(const QString& phone) {
    if (phone == m_phone) return;
    m_phone = phone;
    emit phoneChanged();
}

QString BankCardAddVerifyPhoneModel::buttonText() const {
    return m_seconds > 0 ? QStringLiteral("确认提交(%1s)").arg(m_seconds)
                         : QStringLiteral("重新获取验证码");
}

void BankCardAddVerifyPhoneModel::requestCode() {
    m_send.start<QString>(
        service<UserService>().sendVerificationCode(m_phone, QStringLiteral("1")),
        [this](const QString& codeId) {
            m_codeId = codeId;
            // The count restarts only once the code is accepted for sending. After a failure it
            // stays where it was, so at 0 the next press asks again.
            m_seconds = kSeconds;
            m_timer.start();
            emit secondsChanged();
        },
        [](const AppError& error) {
            qCDebug(lcUi).noquote() << "verification code not sent:" << error.toString();
        });
}

void BankCardAddVerifyPhoneModel::press(const QString& code) {
    // One button with two meanings, split by the count. While it runs, "123456" is passed on with
    // the id of the latest code and "12345" is ignored without a message.
    if (m_seconds > 0) {
        if (code.size() > 5)
            emit done({{QStringLiteral("smsCodeId"), m_codeId}, {QStringLiteral("smsCode"), code}});
        return;
    }
    emit cleared();
    requestCode();
}

// The tick from 1 to 0 also stops the timer, and its signal turns the button text into the offer
// of a new code.
void BankCardAddVerifyPhoneModel::tick() {
    if (m_seconds > 0) --m_seconds;
    if (m_seconds == 0) m_timer.stop();
    emit secondsChanged();
}
