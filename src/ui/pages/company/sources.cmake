qt_target_qml_sources(kestrelmed_core QML_FILES
    ui/pages/company/CompanySelectDialog.qml
    ui/pages/company/CompanyChip.qml)
