#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "model/entity/company.h"
#include "model/entity/earnings_records.h"
#include "view_model/base/base_model.h"

class ExpenditureService;
class CompanySelectModel;
class UserModel;

namespace MineTexts {
// The organisations' names in order, separated by "," (a repeated name is still separated);
// "您还没有加入任何机构" without one.
QString organisationNames(const QList<Company>& companies);
// "接单中" for "1", else "停止接单".
QString orderStatusText(const QString& code);
}  // namespace MineTexts

// The personal centre: who the user is, the earnings figures and the menu. The figures load
// when the page is first shown, again on entering the tab, on a pull and on "amountChanged";
// a failure says so and keeps the figures shown.
class MineModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
    Q_PROPERTY(QString mobile READ mobile NOTIFY userChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY userChanged)
    Q_PROPERTY(QString orderStatusText READ orderStatusText NOTIFY userChanged)
    Q_PROPERTY(QString description READ description NOTIFY userChanged)
    Q_PROPERTY(QString organisationNames READ organisationNames NOTIFY organisationsChanged)
    Q_PROPERTY(QVariantList menu READ menu NOTIFY userChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(double withdrawable READ withdrawable NOTIFY changed)
    Q_PROPERTY(QString withdrawableText READ withdrawableText NOTIFY changed)
    Q_PROPERTY(QString inReviewText READ inReviewText NOTIFY changed)
    Q_PROPERTY(QString withdrawnText READ withdrawnText NOTIFY changed)
public:
    static constexpr int kCertificationEntry = 1;

    explicit MineModel(QObject* parent = nullptr) : MineModel(nullptr, parent) {}
    explicit MineModel(ExpenditureService* service, QObject* parent = nullptr);

    // The figures (and a user refresh, not waited for).
    Q_INVOKABLE void initData();
    // A pull: user and figures; refreshFinished once the figures have answered.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadIncomeStatistics();
    // A menu tap: true when it opens the certification panel (the selection stays), else the
    // entry is selected.
    Q_INVOKABLE bool choose(int index);

    bool hasUser() const;
    QString userName() const;
    QString mobile() const;
    QString avatar() const;
    QString orderStatusText() const;
    QString description() const;
    QString organisationNames() const;
    QVariantList menu() const;
    int selectedIndex() const { return m_selected; }
    double withdrawable() const;
    QString withdrawableText() const;
    QString inReviewText() const;
    QString withdrawnText() const;
    const CashStat& figures() const { return m_figures; }

signals:
    void userChanged();
    void organisationsChanged();
    void selectedIndexChanged();
    void refreshFinished();

private:
    void loadFigures(bool pulled);

    CashStat m_figures;
    int m_selected = 0;
    RequestSlot m_figuresRequest{this};
};
