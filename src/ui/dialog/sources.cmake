target_sources(kestrelmed_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp ${CMAKE_CURRENT_LIST_DIR}/dialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/date_picker_model.cpp ${CMAKE_CURRENT_LIST_DIR}/date_picker_model.h
    ${CMAKE_CURRENT_LIST_DIR}/id_photo_editor.cpp ${CMAKE_CURRENT_LIST_DIR}/id_photo_editor.h)
# The generated QML registration includes these headers by their bare names.
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_target_qml_sources(kestrelmed_core QML_FILES
    ui/dialog/CenterAlert.qml
    ui/dialog/CenterDialog.qml
    ui/dialog/TextInputDialog.qml
    ui/dialog/ActionSheetDialog.qml
    ui/dialog/DatePickerDialog.qml
    ui/dialog/IDPhotoImageEditPage.qml)
