km_area_sources(
    CXX
        update_dialog_model.cpp update_dialog_model.h
    QML
        UpdateDialog.qml)
