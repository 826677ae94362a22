km_area_sources(
    QML
        Main.qml)
