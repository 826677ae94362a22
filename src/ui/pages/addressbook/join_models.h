#pragma once

#include <QString>

#include "model/entity/organization_records.h"
#include "view_model/base/base_list_model.h"
#include "view_model/base/base_refresh_list_model.h"

class AddressService;
class OpenService;

namespace ReviewCards {
// The picture of a request's state card; none for an unknown state.
QString picture(std::optional<CompanyReviewStatus> status);
}  // namespace ReviewCards

// Organisation search, 20 to a page: through the signed-in search, or the open one before
// sign-in. Without a keyword the list is empty and nothing is asked.
class SearchOrganizationModel : public BaseRefreshListSearchModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLogin READ isLogin WRITE setIsLogin NOTIFY isLoginChanged)
    // What the search box holds now: a pull searches for it.
    Q_PROPERTY(QString typedText READ typedText WRITE setTypedText NOTIFY typedTextChanged)
public:
    static constexpr int kPageSize = 20;

    explicit SearchOrganizationModel(QObject* parent = nullptr)
        : SearchOrganizationModel(nullptr, nullptr, parent) {}
    SearchOrganizationModel(AddressService* address, OpenService* open, QObject* parent = nullptr);

    bool isLogin() const { return m_isLogin; }
    void setIsLogin(bool isLogin);
    QString typedText() const { return m_typedText; }
    void setTypedText(const QString& text);
    RecordListModel<OrganizationItem>* rows() const { return m_rows.rows(); }

    void pullRefresh() override;

signals:
    void isLoginChanged();
    void typedTextChanged();

private:
    Future<Page<OrganizationItem>> loadData(int pageNumber);

    bool m_isLogin = true;
    QString m_typedText;
    PagedRows<OrganizationItem> m_rows{this, [this](int page) { return loadData(page); }};
};

// The user's creation requests followed by the join requests; both asked at once, and the
// load fails when either does.
class CompanyApplyModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CompanyApplyModel(QObject* parent = nullptr) : CompanyApplyModel(nullptr, parent) {}
    explicit CompanyApplyModel(AddressService* service, QObject* parent = nullptr);

    RecordListModel<CompanyReviewInfo>* rows() const { return m_rows.rows(); }

private:
    Future<QList<CompanyReviewInfo>> loadData();
    ListRows<CompanyReviewInfo> m_rows{this, [this] { return loadData(); }};
};

// One join request as its applicant follows it: the state card, withdrawal and sending again.
class ApplyJoinCompanyReviewModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY detailChanged)
    // A known state: its card shows (an unknown code shows an empty page).
    Q_PROPERTY(bool hasState READ hasState NOTIFY detailChanged)
    Q_PROPERTY(bool isUnderReview READ isUnderReview NOTIFY detailChanged)
    Q_PROPERTY(bool isRejected READ isRejected NOTIFY detailChanged)
    Q_PROPERTY(QString title READ title NOTIFY detailChanged)
    // The card's line for a decided request; a pending one shows the waiting time instead.
    Q_PROPERTY(QString detailLine READ detailLine NOTIFY detailChanged)
    Q_PROPERTY(QString createTime READ createTime NOTIFY detailChanged)
    Q_PROPERTY(QString picture READ picture NOTIFY detailChanged)
    // "取消申请", "重新提交" or none.
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY detailChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY detailChanged)
public:
    explicit ApplyJoinCompanyReviewModel(QObject* parent = nullptr)
        : ApplyJoinCompanyReviewModel(nullptr, parent) {}
    explicit ApplyJoinCompanyReviewModel(AddressService* service, QObject* parent = nullptr);

    const std::optional<CompanyJoinReviewInfoDetail>& detail() const { return m_detail; }
    bool hasDetail() const { return m_detail.has_value(); }
    bool hasState() const { return status().has_value(); }
    bool isUnderReview() const { return status() == CompanyReviewStatus::underReview; }
    bool isRejected() const { return status() == CompanyReviewStatus::rejected; }
    QString title() const;
    QString detailLine() const;
    QString createTime() const;
    QString picture() const;
    QString buttonText() const;
    QString reason() const;

    Q_INVOKABLE void getReviewInfo(const QString& joinId);
    // Under the progress overlay. finished(withdrawn) follows either way: the panel closes.
    Q_INVOKABLE bool cancelApplication(const QString& joinId);
    // Sends the request again for the same organisation; false at once without one.
    Q_INVOKABLE bool joinCompany();

signals:
    void detailChanged();
    void cancelFinished(bool withdrawn);
    void joined();

private:
    std::optional<CompanyReviewStatus> status() const;

    std::optional<CompanyJoinReviewInfoDetail> m_detail;
    RequestSlot m_load{this};
};

// The pending join requests of one organisation, loaded whole, with approval and refusal.
class ApplyListModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY companyIdChanged)
public:
    explicit ApplyListModel(QObject* parent = nullptr) : ApplyListModel(nullptr, parent) {}
    explicit ApplyListModel(AddressService* service, QObject* parent = nullptr);

    QString companyId() const { return m_companyId; }
    void setCompanyId(const QString& id);
    RecordListModel<EmpApplyItem>* rows() const { return m_rows.rows(); }

    // Under the progress overlay. Without an id nothing is sent: false, and a refusal says
    // "拒绝出错". On success the list loads again and approved() or refused() follows.
    Q_INVOKABLE bool handleApply(const QString& id, bool approve, const QString& remark);

signals:
    void companyIdChanged();
    void approved();
    void refused();

private:
    Future<QList<EmpApplyItem>> loadData();

    QString m_companyId;
    ListRows<EmpApplyItem> m_rows{this, [this] { return loadData(); }};
};
