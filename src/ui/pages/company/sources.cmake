km_area_sources(
    QML
        CompanyChip.qml
        CompanySelectDialog.qml)
