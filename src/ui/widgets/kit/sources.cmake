target_sources(kestrelmed_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/semicircle_widget.cpp ${CMAKE_CURRENT_LIST_DIR}/semicircle_widget.h
    ${CMAKE_CURRENT_LIST_DIR}/image_helper.cpp ${CMAKE_CURRENT_LIST_DIR}/image_helper.h)
# The generated QML registration includes these headers by their bare names.
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_target_qml_sources(kestrelmed_core QML_FILES
    ui/widgets/kit/AppBarTitle.qml
    ui/widgets/kit/AppBottomButton.qml
    ui/widgets/kit/AppBottomButtons.qml
    ui/widgets/kit/AppImage.qml
    ui/widgets/kit/ButtonProgressIndicator.qml
    ui/widgets/kit/CardSvg.qml
    ui/widgets/kit/CardWidget.qml
    ui/widgets/kit/Chip.qml
    ui/widgets/kit/CommonSearchView.qml
    ui/widgets/kit/DetailTextButton.qml
    ui/widgets/kit/HDivider.qml
    ui/widgets/kit/HorizontalTitleTextFieldItem.qml
    ui/widgets/kit/KitGallery.qml
    ui/widgets/kit/LinkText.qml
    ui/widgets/kit/ListCellTitle.qml
    ui/widgets/kit/MyAppBar.qml
    ui/widgets/kit/MyButton.qml
    ui/widgets/kit/MyExpansionTile.qml
    ui/widgets/kit/MyImageWidget.qml
    ui/widgets/kit/MyScrollView.qml
    ui/widgets/kit/NetImage.qml
    ui/widgets/kit/OutlinedLink.qml
    ui/widgets/kit/RippleWidget.qml
    ui/widgets/kit/SmsCodeBtn.qml
    ui/widgets/kit/SmsInputTextField.qml
    ui/widgets/kit/StarText.qml
    ui/widgets/kit/TextCell.qml
    ui/widgets/kit/TimerText.qml
    ui/widgets/kit/VDivider.qml
    ui/widgets/kit/VerticalTitleTextFieldItem.qml)
