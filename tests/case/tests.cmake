# The case desk.
km_add_test(tst_case_records SOURCES case/tst_case_records.cpp)

if(TARGET kestrelmed_local_platform)
    km_add_test(tst_case_platform SOURCES case/tst_case_platform.cpp)
    km_add_test(tst_case_detail_view SOURCES case/tst_case_detail_view.cpp)
    set_tests_properties(tst_case_platform PROPERTIES TIMEOUT 180)
endif()

if(TARGET kestrelmed_local_platform)
    km_add_quick_test(tst_case_quick SOURCES case/tst_case_quick.cpp
        QML_DIR ${CMAKE_CURRENT_LIST_DIR}/quick)
endif()
