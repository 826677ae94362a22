#pragma once

#include <QSet>

#include "model/entity/information_info.h"
#include "view_model/base/base_refresh_list_model.h"

class InformationService;

// News or announcements, 20 to a page, and the item of a detail pane. A list remembers the row
// the user chose and hands it on again after each load of page 1 (the first row at first). A
// detail pane (a model of its own) shows the item set on it and fetches it afresh; an answer
// for an item no longer shown is dropped, a failure keeps what the pane shows, and a read is
// sent once per item opened in the pane, however often it comes back.
class InformationModel : public BaseRefreshListModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(InformationTypeNs::InformationType informationType READ informationType WRITE
                   setInformationType NOTIFY informationTypeChanged)
    Q_PROPERTY(int chosenRow READ chosenRow NOTIFY chosenRowChanged)
    Q_PROPERTY(InformationInfo info READ info NOTIFY infoChanged)
    Q_PROPERTY(bool hasInfo READ hasInfo NOTIFY infoChanged)
public:
    static constexpr int kPageSize = 20;

    explicit InformationModel(QObject* parent = nullptr) : InformationModel(nullptr, parent) {}
    explicit InformationModel(InformationService* service, QObject* parent = nullptr);

    InformationType informationType() const { return m_type; }
    void setInformationType(InformationType type);
    int chosenRow() const { return m_chosenRow; }
    const InformationInfo& info() const { return m_info; }
    bool hasInfo() const { return !m_info.id.isEmpty(); }
    RecordListModel<InformationInfo>* rows() const { return m_rows.rows(); }

    // The list: the user chose a row.
    Q_INVOKABLE void choose(int row);

    // The detail pane: show this item, fetch it again and count the read.
    Q_INVOKABLE void setInfo(const InformationInfo& item);
    Q_INVOKABLE void information();
    void readInformation();
    // Likes the item, or takes the like back, then shows it again. Ignored while running.
    Q_INVOKABLE void praise();
    // A link of the body: the system browser, for http and https only.
    Q_INVOKABLE bool openLink(const QString& link) const;

signals:
    void informationTypeChanged();
    void chosenRowChanged();
    // The item of the chosen row, for the detail pane.
    void chosen(const InformationInfo& item);
    void infoChanged();

protected:
    void shown(bool firstOrStale) override;

private:
    Future<Page<InformationInfo>> loadData(int pageNumber);
    void handOnChosen();
    void showFetched(const InformationInfo& fetched);

    InformationType m_type = InformationType::Recommend;
    int m_chosenRow = -1;
    InformationInfo m_info;
    QSet<QString> m_readSent;
    RequestSlot m_detail{this};
    PagedRows<InformationInfo> m_rows{this, [this](int page) { return loadData(page); }};
};
