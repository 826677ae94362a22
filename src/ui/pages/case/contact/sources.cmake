km_area_sources(
    CXX
        mediation_contact_model.cpp mediation_contact_model.h
    QML
        MediationContactCard.qml
        MediationContactListPage.qml)
