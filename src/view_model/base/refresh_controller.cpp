#include "view_model/base/refresh_controller.h"

void RefreshController::refreshCompleted(bool resetFooterState) {
    setHeader(HeaderState::Completed);
    if (resetFooterState) setFooter(FooterState::Idle);
}

void RefreshController::setHeader(HeaderState s) {
    if (m_header == s) return;
    m_header = s;
    emit headerStateChanged();
}

void RefreshController::setFooter(FooterState s) {
    if (m_footer == s) return;
    m_footer = s;
    emit footerStateChanged();
}
