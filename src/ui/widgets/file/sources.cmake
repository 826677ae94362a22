km_area_sources(
    CXX
        big_image_page_model.cpp big_image_page_model.h
        file_bulk_upload_widget_controller.cpp file_bulk_upload_widget_controller.h
        file_helper.cpp file_helper.h
        file_preview_controller.cpp file_preview_controller.h
        file_single_upload_controller.cpp file_single_upload_controller.h
        file_upload_progress_item_controller.cpp file_upload_progress_item_controller.h
        k_file_picker.cpp k_file_picker.h
    QML
        BigImagePage.qml
        FileAddTile.qml
        FileBulkUploadWidget.qml
        FileDeleteMark.qml
        FileListReviewWidget.qml
        FilePreviewWidget.qml
        FileReviewPanel.qml
        FileSingleUploadWidget.qml
        FileStoredTile.qml
        FileTileFrame.qml
        FileUpdateItem.qml
        FileUploadProgressItemWidget.qml
        KFileDialog.qml
        KFolderDialog.qml
    QML_SINGLETONS
        FileReview.qml)
