km_area_sources(
    CXX
        session_controller.cpp session_controller.h
        tab_model.cpp tab_model.h
    QML
        AppNavigator.qml
        TabNavigator.qml
        TabPage.qml
        TabPlaceholderPage.qml
        UnknownRoutePage.qml)
