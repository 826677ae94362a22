target_sources(kestrelmed_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/watermark_overlay.cpp ${CMAKE_CURRENT_LIST_DIR}/watermark_overlay.h
    ${CMAKE_CURRENT_LIST_DIR}/watermark_util.cpp ${CMAKE_CURRENT_LIST_DIR}/watermark_util.h)
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_target_qml_sources(kestrelmed_core QML_FILES ui/widgets/watermark/WatermarkWidget.qml)
