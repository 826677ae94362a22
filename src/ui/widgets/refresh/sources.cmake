km_area_sources(
    QML
        RefreshListView.qml)
