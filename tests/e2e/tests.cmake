# The whole application against the local platform.
qt_add_executable(tst_e2e e2e/tst_e2e.cpp)
target_link_libraries(tst_e2e PRIVATE kestrelmed_core kestrelmed_coreplugin kestrelmed_local_platform Qt6::QuickTest)
target_compile_definitions(tst_e2e PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}")
add_test(NAME tst_e2e COMMAND tst_e2e)
set_tests_properties(tst_e2e PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
