km_area_sources(
    CXX
        refresh_tracker.cpp refresh_tracker.h
    QML
        RefreshAttachment.qml
        RefreshListView.qml)
