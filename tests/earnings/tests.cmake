# Earnings: bank cards, withdrawals, their records and the organisations' rankings.
km_add_test(tst_earnings_models SOURCES earnings/tst_earnings_models.cpp)
if(TARGET kestrelmed_local_platform)
    km_add_test(tst_earnings_platform SOURCES earnings/tst_earnings_platform.cpp)
    set_tests_properties(tst_earnings_platform PROPERTIES TIMEOUT 180)
endif()
if(TARGET kestrelmed_local_platform)
    km_add_quick_test(tst_earnings_quick SOURCES case/tst_case_quick.cpp
        QML_DIR ${CMAKE_CURRENT_LIST_DIR}/quick)
endif()
