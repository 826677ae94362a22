km_add_test(tst_kit SOURCES kit/tst_kit.cpp support/crafted_server.cpp LIBS Qt6::HttpServer)

# The kit's QML components: Qt Quick Test over the files in kit/.
qt_add_executable(tst_kit_quick kit/tst_kit_quick.cpp)
target_link_libraries(tst_kit_quick PRIVATE kestrelmed_core kestrelmed_coreplugin Qt6::QuickTest)
target_compile_definitions(tst_kit_quick PRIVATE
    QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/kit")
add_test(NAME tst_kit_quick COMMAND tst_kit_quick)
set_tests_properties(tst_kit_quick PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
