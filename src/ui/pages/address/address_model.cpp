/*
 * Keeps one AreaTree as the source of truth for ticks and open areas, with the row and chip models
 * as views of it. A load goes through setTopList(), which rebuilds the tree and resets both views.
 * Later ticks change the tree first, then the affected rows, then the chips through
 * selectionDone(). Row and chip numbers from QML are translated to area indexes before the tree is
 * touched.
 */
#include "address_model.h"

#include "net/service/address_service.h"

AddressModel::AddressModel(QObject* parent) : AddressModel(nullptr, parent) {}

AddressModel::AddressModel(AddressService* service, QObject* parent) : BaseModel(parent) {
    provide(service);
}

void AddressModel::setSelectedAddressInfoIds(const QStringList& ids) {
    if (ids == m_selectedIds) return;
    // Only stored here: the ids become ticks at the next setTopList(), and a tree already shown
    // keeps its own.
    m_selectedIds = ids;
    emit optionsChanged();
}

void AddressModel::setSelectedAreaIds(const QString& ids) {
    // Empty parts are dropped, so "3,,7" gives two ids and an empty string gives none.
    setSelectedAddressInfoIds(ids.split(u',', Qt::SkipEmptyParts));
}

void AddressModel::setSingle(bool single) {
    if (single == m_single) return;
    m_single = single;
    emit optionsChanged();
}

void AddressModel::setWithParent(bool withParent) {
    if (withParent == m_withParent) return;
    m_withParent = withParent;
    emit optionsChanged();
}

QStringList AddressModel::chipNames() const {
    QStringList names;
    for (int area : m_chips.areas()) names.append(m_tree.node(area).text);
    return names;
}

void AddressModel::getAddressInfo() {
    setBusy();
    AddressService& areas = service<AddressService>();
    // The mode is read at this moment, so isSingle has to be set before loading.
    const auto request = m_single ? areas.getSimpleAddressData() : areas.getAddressData();
    m_load.start<QList<AddressInfo>>(
        request,
        [this](const QList<AddressInfo>& list) {
            if (list.isEmpty()) return setEmpty();
            setTopList(list.first().nodes);
            setIdle();
        },
        [this](const AppError& error) { setError(error); });
}

void AddressModel::setTopList(const QList<AddressInfo>& topList) {
    // The tree is swapped inside the callback so that the row model can wrap the change in its
    // reset.
    m_rows.reset(&m_tree, [&] {
        m_tree = AreaTree(topList);
        if (!m_selectedIds.isEmpty())
            m_tree.tickInitial(QSet<QString>(m_selectedIds.cbegin(), m_selectedIds.cend()));
    });
    // Comes after the initial ticks, from which the chips are derived.
    m_chips.reset(&m_tree, m_tree.topmostTicked());
    emit selectionChanged();
}

void AddressModel::selectionDone() {
    m_chips.update(m_tree.topmostTicked());
    emit selectionChanged();
}

void AddressModel::setTicked(int area, bool ticked) {
    const int first = m_tree.setTicked(area, ticked);
    // The range starts where the tree says, since ancestors' ticks can change too, and subtreeEnd
    // is exclusive, hence the - 1.
    m_rows.ticksChanged(first, m_tree.node(area).subtreeEnd - 1);
    selectionDone();
}

void AddressModel::toggleTick(int row) {
    const int area = m_rows.areaAt(row);
    if (area < 0) return;
    setTicked(area, !m_tree.node(area).ticked);
}

void AddressModel::toggleExpanded(int row) {
    const int area = m_rows.areaAt(row);
    // A leaf has nothing to open.
    if (area < 0 || m_tree.node(area).children.isEmpty()) return;
    m_rows.setExpanded(row, !m_tree.node(area).expanded);
}

void AddressModel::tapName(int row) {
    const int area = m_rows.areaAt(row);
    if (area < 0) return;
    if (!m_single) return toggleTick(row);
    if (!m_tree.node(area).children.isEmpty()) return toggleExpanded(row);
    // The tick must precede confirm(), which builds its result from the tree.
    setTicked(area, true);
    confirm();
}

void AddressModel::toggleAll() {
    // Without areas the row range below would end at -1.
    if (m_tree.isEmpty()) return;
    m_tree.setAllTicked(!m_tree.allTicked());
    m_rows.ticksChanged(0, m_tree.size() - 1);
    selectionDone();
}

void AddressModel::removeChip(int chip) {
    if (chip < 0 || chip >= m_chips.areas().size()) return;
    // Unticking changes m_chips itself, so the area is read from it first and passed by value.
    setTicked(m_chips.areas().at(chip), false);
}

QList<AddressInfo> AddressModel::result() const {
    return m_withParent ? m_tree.withParentResult() : m_tree.plainResult();
}

void AddressModel::confirm() {
    emit confirmed(AddressInfo::toVariantList(result()));
}
