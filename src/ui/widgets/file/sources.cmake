# Files and attachments: records, file service, file utilities, upload and preview widgets.
set(_km_files_src ${CMAKE_CURRENT_LIST_DIR}/../../..)
target_sources(kestrelmed_core PRIVATE
    ${_km_files_src}/model/entity/file_upload_info.cpp
    ${_km_files_src}/model/entity/file_upload_info.h
    ${_km_files_src}/model/entity/common_annex.cpp
    ${_km_files_src}/model/entity/common_annex.h
    ${_km_files_src}/net/service/file_service.cpp
    ${_km_files_src}/net/service/file_service.h
    ${_km_files_src}/util/file_util.cpp
    ${_km_files_src}/util/file_util.h
    ${CMAKE_CURRENT_LIST_DIR}/file_upload_progress_item_controller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_bulk_upload_widget_controller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_single_upload_controller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_preview_controller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_helper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/big_image_page_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/k_file_picker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_upload_progress_item_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/file_bulk_upload_widget_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/file_single_upload_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/file_preview_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/file_helper.h
    ${CMAKE_CURRENT_LIST_DIR}/big_image_page_model.h
    ${CMAKE_CURRENT_LIST_DIR}/k_file_picker.h
)
# The generated QML registration includes each registered header by its bare name.
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}
    ${_km_files_src}/model/entity)
unset(_km_files_src)

set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/FileReview.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
qt_target_qml_sources(kestrelmed_core QML_FILES
    ui/widgets/file/FileDeleteMark.qml
    ui/widgets/file/FileTileFrame.qml
    ui/widgets/file/FileAddTile.qml
    ui/widgets/file/FileStoredTile.qml
    ui/widgets/file/FileUploadProgressItemWidget.qml
    ui/widgets/file/FileBulkUploadWidget.qml
    ui/widgets/file/FileUpdateItem.qml
    ui/widgets/file/FileSingleUploadWidget.qml
    ui/widgets/file/FilePreviewWidget.qml
    ui/widgets/file/FileListReviewWidget.qml
    ui/widgets/file/BigImagePage.qml
    ui/widgets/file/FileReviewPanel.qml
    ui/widgets/file/FileReview.qml
    ui/widgets/file/KFileDialog.qml
)
