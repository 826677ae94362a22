/*
 * Notifies the update dialog only when the info really differs, and treats a missing path as
 * empty.
 */
#include "ui/dialog/update/update_dialog_model.h"

#include "util/utils.h"

void UpdateDialogModel::setInfo(const AppRemoteVersionInfo& info) {
    if (info == m_info) return;
    m_info = info;
    emit infoChanged();
}

bool UpdateDialogModel::openDownload() const {
    return Utils::launchWebURL(m_info.path.value_or(QString()));
}
