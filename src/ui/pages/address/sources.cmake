# Area pickers: the multi- and single-select area selector in the right-hand panel, and the
# three-wheel picker.
km_area_sources(
    CXX
        address_list_model.cpp address_list_model.h
        address_model.cpp address_model.h
        address_wheel_controller.cpp address_wheel_controller.h
        area_chip_model.cpp area_chip_model.h
        area_column_model.cpp area_column_model.h
        area_row_model.cpp area_row_model.h
        area_tree.cpp area_tree.h
    QML
        AddressListPicker.qml
        AddressListWidget.qml
        AddressSelectDialog.qml
        AddressSelectorDialogPage.qml
        AddressWheel.qml
        AreaCheckBox.qml
        AreaChip.qml
        AreaRow.qml)
