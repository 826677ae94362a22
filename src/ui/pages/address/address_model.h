#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <QVariantList>

#include "area_chip_model.h"
#include "area_row_model.h"
#include "area_tree.h"
#include "view_model/base/base_model.h"

class AddressService;

// The area selector: loads the tree, keeps the ticks and gives the chosen areas.
// Multi-select: ticking an area ticks its subtree and an ancestor is ticked exactly when all
// of its sub-areas are. Single-select: tapping a leaf ticks it and confirms at once.
class AddressModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    // Ticked when the selector opens; selectedAreaIds is the same list joined with ",".
    Q_PROPERTY(QStringList selectedAddressInfoIds READ selectedAddressInfoIds WRITE
                   setSelectedAddressInfoIds NOTIFY optionsChanged)
    Q_PROPERTY(
        QString selectedAreaIds READ selectedAreaIds WRITE setSelectedAreaIds NOTIFY optionsChanged)
    Q_PROPERTY(bool isSingle READ isSingle WRITE setSingle NOTIFY optionsChanged)
    // The result names the path from the top-level area down to each chosen area.
    Q_PROPERTY(bool isWithParent READ isWithParent WRITE setWithParent NOTIFY optionsChanged)
    Q_PROPERTY(AreaRowModel* rows READ rows CONSTANT)
    // The "已选地区" strip: a chip per topmost ticked area.
    Q_PROPERTY(AreaChipModel* chips READ chips CONSTANT)
    // The "全部" row's box.
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    // The names on the chips.
    Q_PROPERTY(QStringList chipNames READ chipNames NOTIFY selectionChanged)

public:
    explicit AddressModel(QObject* parent = nullptr);
    explicit AddressModel(AddressService* service, QObject* parent = nullptr);

    QStringList selectedAddressInfoIds() const { return m_selectedIds; }
    void setSelectedAddressInfoIds(const QStringList& ids);
    QString selectedAreaIds() const { return m_selectedIds.join(u','); }
    void setSelectedAreaIds(const QString& ids);
    bool isSingle() const { return m_single; }
    void setSingle(bool single);
    bool isWithParent() const { return m_withParent; }
    void setWithParent(bool withParent);
    AreaRowModel* rows() { return &m_rows; }
    AreaChipModel* chips() { return &m_chips; }
    bool allSelected() const { return m_tree.allTicked(); }
    QStringList chipNames() const;

    // Busy, then the sub-areas of the first area the server gives (the simple tree when
    // single-select) with the initial ticks; empty or error otherwise.
    Q_INVOKABLE void getAddressInfo();
    // The box of a row (multi-select).
    Q_INVOKABLE void toggleTick(int row);
    // A tap outside the name and the box.
    Q_INVOKABLE void toggleExpanded(int row);
    // A tap on the name: multi-select ticks as the box does; single-select opens an area
    // with sub-areas and picks a leaf.
    Q_INVOKABLE void tapName(int row);
    // The "全部" row.
    Q_INVOKABLE void toggleAll();
    // Unticks the area of a chip of the strip.
    Q_INVOKABLE void removeChip(int chip);
    // "确认": emits confirmed with result().
    Q_INVOKABLE void confirm();

    // Shows topList with the initial ticks (what a load does with the tree it got).
    void setTopList(const QList<AddressInfo>& topList);
    // The top list with its ticks and open areas.
    QList<AddressInfo> addressInfoList() const { return m_tree.toList(); }
    QList<AddressInfo> result() const;
    const AreaTree& tree() const { return m_tree; }

signals:
    void optionsChanged();
    void selectionChanged();
    // The chosen areas (addressInfo values).
    void confirmed(const QVariantList& areas);

private:
    void setTicked(int area, bool ticked);
    void selectionDone();

    RequestSlot m_load{this};
    QStringList m_selectedIds;
    bool m_single = false;
    bool m_withParent = false;
    AreaTree m_tree;
    AreaRowModel m_rows;
    AreaChipModel m_chips;
};
