km_area_sources(
    CXX
        animated_num_widget.cpp animated_num_widget.h
        home_model.cpp home_model.h
    QML
        HomePage.qml
        HomeEarningsCard.qml
        HomeNoticesCard.qml
        MediationAchievementsWidget.qml
        MediationCaseStatWidget.qml)
