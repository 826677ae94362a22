/*
 * Serves a paged news list and the pane that shows one item. The list side remembers a row and
 * hands its item out through chosen() after a tap, a model reset or a return to the tab. The pane
 * side takes an item in setInfo(), announces it at once, then fetches it by id and reports it as
 * read. The sides share no state here: the rows and m_chosenRow belong to the first, m_info and
 * m_readSent to the second.
 */
#include "ui/pages/news/information_model.h"

#include "net/service/information_service.h"
#include "util/log.h"
#include "util/utils.h"

InformationModel::InformationModel(InformationService* service, QObject* parent)
    : BaseRefreshListModelBase(parent) {
    provide(service);
    // Page 1 arrived (a load or a reload): the chosen row goes to the pane again.
    connect(m_rows.rows(), &QAbstractItemModel::modelReset, this, &InformationModel::handOnChosen);
}

void InformationModel::setInformationType(InformationType type) {
    if (type == m_type) return;
    // No load is started here; the new type counts from the next loadData() on.
    m_type = type;
    emit informationTypeChanged();
}

Future<Page<InformationInfo>> InformationModel::loadData(int pageNumber) {
    // Only Notice narrows the request; for other types no type is passed.
    const auto type = m_type == InformationType::Notice
                          ? std::optional<QString>(InformationInfo::kNoticeType)
                          : std::nullopt;
    return decltype(m_rows)::rowsOnly(
        service<InformationService>().getInformationList(pageNumber, kPageSize, type));
}

void InformationModel::choose(int row) {
    if (row < 0 || row >= m_rows.rows()->rowCount()) return;
    if (row != m_chosenRow) {
        m_chosenRow = row;
        emit chosenRowChanged();
    }
    // Emitted even for the row already chosen, since a reload may have put another item there;
    // handOnChosen() depends on that.
    emit chosen(m_rows.at(row));
}

// With row 7 chosen and 5 rows after a reload, qBound(0, 7, 4) gives 4, and choose(4) also moves
// the stored row.
void InformationModel::handOnChosen() {
    const int count = m_rows.rows()->rowCount();
    // A list on a tab not shown keeps its choice to itself: the pane shows the shown tab's.
    if (count == 0 || !active()) return;
    // A shorter list after a reload: its last row.
    choose(qBound(0, m_chosenRow, count - 1));
}

void InformationModel::shown(bool firstOrStale) {
    if (firstOrStale)
        BaseRefreshListModelBase::shown(firstOrStale);
    else
        handOnChosen();
}

void InformationModel::setInfo(const InformationInfo& item) {
    if (item.id.isEmpty()) return;
    // The same id keeps the held item, which may already be the fetched one, but the detail is
    // still requested again.
    if (item.id != m_info.id) {
        m_info = item;
        emit infoChanged();
    }
    information();
    readInformation();
}

void InformationModel::information() {
    if (!hasInfo()) return;
    const QString id = m_info.id;
    m_detail.start<InformationInfo>(
        service<InformationService>().information(id),
        [this, id](const InformationInfo& fetched) {
            // Compares the answer with the id that was asked for; showFetched() then compares it
            // with the item held now, which may have changed meanwhile.
            if (fetched.id == id) showFetched(fetched);
        },
        [](const AppError& error) {
            qCDebug(lcModel).noquote() << "news item failed:" << error.toString();
        });
}

void InformationModel::showFetched(const InformationInfo& fetched) {
    // Praise answers arrive here as well, so the check against the current id guards both paths;
    // an equal item emits nothing.
    if (fetched.id != m_info.id || fetched == m_info) return;
    m_info = fetched;
    emit infoChanged();
}

void InformationModel::readInformation() {
    if (!hasInfo() || m_readSent.contains(m_info.id)) return;
    // Marked before the answer, so opening the item again while the report is under way sends no
    // second one.
    m_readSent.insert(m_info.id);
    // Nothing of the answer is read; the read is counted even if the page closes meanwhile.
    service<InformationService>().readInformation(m_info.id).then(
        detachedActions(), [](const Done&) {},
        [](const AppError& error) {
            qCDebug(lcModel).noquote() << "news read failed:" << error.toString();
        });
}

void InformationModel::praise() {
    if (!hasInfo() || actionRunning()) return;
    const QString id = m_info.id;
    const bool like = !m_info.isLike;
    // Held as a pointer so that the follow-up fetch does not go through the model. The like is not
    // flipped locally: the item is fetched again after the praise and shown from that answer.
    InformationService* news = &service<InformationService>();
    runAction<InformationInfo>(news->praiseInformation(like, id).andThen(
                                   [news, id](const Done&) { return news->information(id); }),
                               [this](const InformationInfo& fetched) { showFetched(fetched); });
}

bool InformationModel::openLink(const QString& link) const {
    return Utils::launchWebURL(link);
}
