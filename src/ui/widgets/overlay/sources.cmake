km_area_sources(
    QML
        LoadingOverlay.qml
        ToastHost.qml)
