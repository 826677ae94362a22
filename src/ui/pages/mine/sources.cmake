km_area_sources(
    CXX
        account_models.cpp account_models.h
        certification_model.cpp certification_model.h
        electronic_certificate_model.cpp electronic_certificate_model.h
        info_model.cpp info_model.h
        mine_model.cpp mine_model.h
    QML
        CertificationIdCardPage.qml
        CertificationPage.qml
        CertificationStatusPage.qml
        CertificationStepWidget.qml
        ElectronicCertificatePage.qml
        InfoAttributeEditPage.qml
        MineBillsCard.qml
        MineMenuCard.qml
        MinePage.qml
        MineUserCard.qml
        MyStep.qml
        PersonInfoPage.qml
        ProfessionalCertificatePage.qml)
