km_area_sources(
    CXX
        mediation_contact_form_model.cpp mediation_contact_form_model.h
        mediation_contact_model.cpp mediation_contact_model.h
    QML
        ContactRadioChoice.qml
        MediationContactCard.qml
        MediationContactListPage.qml
        MediationContactModifyPage.qml)
