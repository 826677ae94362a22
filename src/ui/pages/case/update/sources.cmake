km_area_sources(
    CXX
        external_mediate_update_model.cpp external_mediate_update_model.h
    QML
        ExternalMediateUpdatePage.qml
        InstallmentMethodDialog.qml
        UpdateFormBody.qml)
