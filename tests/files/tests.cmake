# Files and attachments. The tests read the widgets' controllers by their bare header names.
km_add_test(tst_files_unit SOURCES files/tst_files_unit.cpp)
target_include_directories(tst_files_unit PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/widgets/file)

# Upload, delete and preview against real servers: crafted replies for failures, the local
# platform (when it is built) for everything else.
km_add_test(tst_files_upload SOURCES files/tst_files_upload.cpp files/switch_server.cpp)
target_include_directories(tst_files_upload PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/widgets/file)
if(TARGET kestrelmed_local_platform)
    target_compile_definitions(tst_files_upload PRIVATE KM_HAVE_LOCAL_PLATFORM=1)
endif()

# The tiles in Qt Quick.
km_add_quick_test(tst_files_quick SOURCES files/tst_files_quick.cpp files/switch_server.cpp
    QML_DIR ${CMAKE_CURRENT_LIST_DIR}/quick)
