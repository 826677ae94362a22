km_area_sources(
    CXX
        external_mediation_info_model.cpp external_mediation_info_model.h
    QML
        CaseCellGrid.qml
        CaseDetailBody.qml
        CaseInfoView.qml
        CaseRulesView.qml
        ExternalMediateUpdateHistoryPage.qml
        ExternalMediationDetailPage.qml
        MediationRecordDialog.qml)
