km_area_sources(
    CXX
        date_picker_model.cpp date_picker_model.h
        dialog_requests.cpp dialog_requests.h
        dialogs.cpp dialogs.h
        id_photo_editor.cpp id_photo_editor.h
    QML
        ActionSheetDialog.qml
        CenterAlert.qml
        CenterDialog.qml
        DatePickerDialog.qml
        IDPhotoImageEditPage.qml
        SelectBankPopup.qml
        TextInputDialog.qml)
