# Files and attachments.
km_add_test(tst_files_unit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_files_unit.cpp)
target_include_directories(tst_files_unit PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/widgets/file)

# Upload, delete and preview against real servers: crafted replies for failures, the local
# platform (when it is built) for everything else.
set(_km_files_upload_libs Qt6::HttpServer)
if(TARGET kestrelmed_local_platform)
    list(APPEND _km_files_upload_libs kestrelmed_local_platform)
endif()
km_add_test(tst_files_upload
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_files_upload.cpp ${CMAKE_CURRENT_LIST_DIR}/switch_server.cpp
        ${CMAKE_CURRENT_LIST_DIR}/../support/crafted_server.cpp
    LIBS ${_km_files_upload_libs})
target_include_directories(tst_files_upload PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/widgets/file)
if(TARGET kestrelmed_local_platform)
    target_compile_definitions(tst_files_upload PRIVATE KM_HAVE_LOCAL_PLATFORM=1)
endif()
unset(_km_files_upload_libs)

# The tiles in Qt Quick.
qt_add_executable(tst_files_quick ${CMAKE_CURRENT_LIST_DIR}/tst_files_quick.cpp
    ${CMAKE_CURRENT_LIST_DIR}/switch_server.cpp)
target_link_libraries(tst_files_quick PRIVATE kestrelmed_core kestrelmed_coreplugin Qt6::QuickTest Qt6::HttpServer)
target_include_directories(tst_files_quick PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../support)
target_compile_definitions(tst_files_quick PRIVATE
    QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}/quick")
add_test(NAME tst_files_quick COMMAND tst_files_quick)
set_tests_properties(tst_files_quick PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
