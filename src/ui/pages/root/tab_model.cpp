/*
 * Keeps the selected tab and a case status that waits to be picked up once. showCasePage() stores
 * the status before it switches tabs, so a listener to pageChanged can already take it.
 */
#include "ui/pages/root/tab_model.h"

#include "model/entity/case_status.h"

void TabModel::changeSelectPage(int index) {
    m_selectedIndex = index;
    emit selectedIndexChanged();
    emit pageChanged(index);
}

void TabModel::selectTab(int index) {
    changeSelectPage(index);
    if (index >= 0 && index <= 2) emit organisationsReloadRequested();
}

void TabModel::showCasePage(const QString& status) {
    m_initCaseStatus = status;
    changeSelectPage(kCaseTab);
}

QString TabModel::getInitCaseStatus() {
    const QString status = m_initCaseStatus;
    m_initCaseStatus.clear();
    return status;
}

// Also -1 when the name matches no known status.
int TabModel::takeInitCaseTab() {
    const auto status = CaseStatusText::fromName(getInitCaseStatus());
    return status ? CaseStatusText::tabIndex(*status) : -1;
}
