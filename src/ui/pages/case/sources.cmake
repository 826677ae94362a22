km_area_sources(
    CXX
        external_mediation_distribute_model.cpp external_mediation_distribute_model.h
        external_mediation_list_model.cpp external_mediation_list_model.h
    QML
        CaseFilterWidget.qml
        CasePage.qml
        CaseSearchWidget.qml
        CaseTableHeader.qml
        CaseTableRow.qml
        DistributeCasePage.qml
        ExternalMediateListPage.qml)
