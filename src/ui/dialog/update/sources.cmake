target_sources(kestrelmed_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/update_dialog_model.cpp ${CMAKE_CURRENT_LIST_DIR}/update_dialog_model.h)
# The generated QML registration includes update_dialog_model.h by its bare name.
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_target_qml_sources(kestrelmed_core QML_FILES ui/dialog/update/UpdateDialog.qml)
