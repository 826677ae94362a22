km_area_sources(
    CXX
        right_panel.cpp right_panel.h
    QML
        RightWindowHost.qml
    QML_SINGLETONS
        DialogHelper.qml)
