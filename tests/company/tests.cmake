km_add_test(tst_company_records SOURCES company/tst_company_records.cpp)
km_add_test(tst_company_selection SOURCES company/tst_company_selection.cpp
    support/crafted_server.cpp LIBS Qt6::HttpServer)

# Against the local platform, when it is part of the build.
if(TARGET kestrelmed_local_platform)
    km_add_test(tst_company_platform SOURCES company/tst_company_platform.cpp
        LIBS kestrelmed_local_platform)

    qt_add_executable(tst_company_menu company/tst_company_menu.cpp)
    target_link_libraries(tst_company_menu PRIVATE kestrelmed_core kestrelmed_coreplugin
        kestrelmed_local_platform Qt6::QuickTest)
    target_include_directories(tst_company_menu PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
    target_compile_definitions(tst_company_menu PRIVATE
        QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/company")
    add_test(NAME tst_company_menu COMMAND tst_company_menu)
    set_tests_properties(tst_company_menu PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
