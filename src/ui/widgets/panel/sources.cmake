km_area_sources(
    QML
        RightWindowHost.qml
    QML_SINGLETONS
        DialogHelper.qml)
