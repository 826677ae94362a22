target_sources(kestrelmed_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/notice_list_model.cpp ${CMAKE_CURRENT_LIST_DIR}/notice_list_model.h)
# The generated QML registration includes notice_list_model.h by its bare name.
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_target_qml_sources(kestrelmed_core QML_FILES
    ui/pages/message/MessagePage.qml
    ui/pages/message/NoticeItem.qml)
