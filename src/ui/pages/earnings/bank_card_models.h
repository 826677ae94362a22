#pragma once

#include <QtQml/qqmlregistration.h>
#include <QTimer>
#include <QVariantMap>
#include <optional>

#include "model/entity/bank_card_info.h"
#include "net/service/bank_card_service.h"
#include "ui/dialog/dialog_requests.h"
#include "view_model/base/base_list_model.h"

class UserService;

// The user's personal cards; organisation cards are dropped as they arrive.
class BankCardModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BankCardModel(QObject* parent = nullptr) : BankCardModel(nullptr, parent) {}
    BankCardModel(BankCardService* service, QObject* parent);

    RecordListModel<BankCardInfo>* rows() const { return m_rows.rows(); }
    // Unbinds at once; on success the card leaves the list in place (no reload). With the
    // overlay for the detail screen.
    Q_INVOKABLE bool deleteCard(const QString& id, bool overlay = false);

signals:
    void deleted(const QString& id);

private:
    ListRows<BankCardInfo> m_rows{
        this, [this] {
            return service<BankCardService>().bankCardList().map(&BankCardInfo::personalOnly);
        }};
};

// The add form. The number is kept in groups of four as typed and sent without spaces.
class BankCardAddModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    // clang-format off
    Q_PROPERTY(QString bankAccountName READ bankAccountName WRITE setBankAccountName NOTIFY formChanged)
    // clang-format on
    Q_PROPERTY(QString bankCardNo READ bankCardNo WRITE setBankCardNo NOTIFY formChanged)
    Q_PROPERTY(QString bankName READ bankName NOTIFY formChanged)
    Q_PROPERTY(QString openBank READ openBank WRITE setOpenBank NOTIFY formChanged)
    Q_PROPERTY(QString areaText READ areaText NOTIFY formChanged)
public:
    static constexpr int kTextLimit = 30;
    static constexpr int kCardNoLimit = 32;

    explicit BankCardAddModel(QObject* parent = nullptr) : BankCardAddModel(nullptr, parent) {}
    BankCardAddModel(BankCardService* service, QObject* parent);

    QString bankAccountName() const { return m_form.bankAccountName; }
    void setBankAccountName(const QString& text);
    QString bankCardNo() const { return m_cardNo; }
    // Digits only, regrouped by four, at most 32 characters with the spaces.
    void setBankCardNo(const QString& text);
    QString bankName() const { return m_form.bankName; }
    QString openBank() const { return m_form.openBank; }
    void setOpenBank(const QString& text);
    QString areaText() const { return m_areaText; }

    Q_INVOKABLE void setBank(const BankOrgan& bank);
    // The area selector's answer (a list of areas, each a province with its chosen city as
    // first sub-area). A province without a city chooses nothing; false then.
    Q_INVOKABLE bool setArea(const QVariant& areas);
    // The checks in order, then the addition under the overlay; added() on success.
    Q_INVOKABLE bool submit();

    const BankCardForm& form() const { return m_form; }
    // The first check that fails, empty when the form may be sent.
    QString problem() const;

signals:
    void formChanged();
    void added();

private:
    BankCardForm m_form;
    QString m_cardNo;
    QString m_areaText;
};

// The bank directory with a local search.
class BankOrganChooseModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemListModel* list READ list CONSTANT)
    Q_PROPERTY(QString keyword READ keyword NOTIFY keywordChanged)
public:
    explicit BankOrganChooseModel(QObject* parent = nullptr)
        : BankOrganChooseModel(nullptr, parent) {}
    BankOrganChooseModel(BankCardService* service, QObject* parent);

    ItemListModel* list() const { return m_shown; }
    RecordListModel<BankOrgan>* rows() const { return m_shown; }
    QString keyword() const { return m_keyword; }

    Q_INVOKABLE void initData(bool init = true);
    // The pull: the directory again, the keyword kept.
    Q_INVOKABLE void refresh() { initData(false); }
    Q_INVOKABLE void search(const QString& keyword);

signals:
    void keywordChanged();
    void refreshFinished();

private:
    void apply();

    RecordListModel<BankOrgan>* m_shown;
    QList<BankOrgan> m_all;
    QString m_keyword;
    RequestSlot m_load{this};
};

// The cards of the selection dialog, loaded once per opening.
class SelectBankModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
public:
    explicit SelectBankModel(QObject* parent = nullptr) : SelectBankModel(nullptr, parent) {}
    SelectBankModel(BankCardService* service, QObject* parent);

    QVariantList cards() const;
    bool loaded() const { return m_loaded; }
    Q_INVOKABLE void load();

signals:
    // "银行卡获取失败" has been shown; the dialog closes.
    void failed();

private:
    QList<BankCardInfo> m_cards;
    bool m_loaded = false;
    RequestSlot m_load{this};
};

// The card selection dialog: a card, "添加银行卡", or nothing.
class SelectBankDialog : public DialogRequest {
    Q_OBJECT
    QML_ELEMENT
public:
    using DialogRequest::DialogRequest;
    Q_INVOKABLE void show();

signals:
    void cardChosen(const BankCardInfo& card);
    void addRequested();
    void dismissed();

protected:
    void answered(const QVariant& result) override;
};

// The phone check: a code sent on start, 120 seconds to enter it, then a new one on request.
class BankCardAddVerifyPhoneModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY secondsChanged)
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval NOTIFY secondsChanged)
public:
    static constexpr int kSeconds = 120;

    explicit BankCardAddVerifyPhoneModel(QObject* parent = nullptr)
        : BankCardAddVerifyPhoneModel(nullptr, parent) {}
    BankCardAddVerifyPhoneModel(UserService* service, QObject* parent);

    QString phone() const { return m_phone; }
    void setPhone(const QString& phone);
    int seconds() const { return m_seconds; }
    QString buttonText() const;
    int tickInterval() const { return m_timer.interval(); }
    void setTickInterval(int ms) { m_timer.setInterval(ms); }

    Q_INVOKABLE void requestCode();
    // While counting: done({smsCodeId, smsCode}) for a code of six; at 0 a new code is asked
    // for and cleared() tells the page to empty its boxes.
    Q_INVOKABLE void press(const QString& code);

signals:
    void phoneChanged();
    void secondsChanged();
    void cleared();
    void done(const QVariantMap& result);

private:
    void tick();

    QString m_phone;
    QString m_codeId;
    int m_seconds = kSeconds;
    QTimer m_timer;
    RequestSlot m_send{this};
};
