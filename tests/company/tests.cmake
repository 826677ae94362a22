km_add_test(tst_company_records SOURCES company/tst_company_records.cpp)
km_add_test(tst_company_selection SOURCES company/tst_company_selection.cpp)

# Against the local platform, when it is part of the build.
if(TARGET kestrelmed_local_platform)
    km_add_test(tst_company_platform SOURCES company/tst_company_platform.cpp)
    km_add_quick_test(tst_company_menu SOURCES company/tst_company_menu.cpp
        QML_DIR ${CMAKE_CURRENT_LIST_DIR})
endif()
