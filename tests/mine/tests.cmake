# The personal centre: figures, personal details, certification and the certificate.
km_add_test(tst_mine_models SOURCES mine/tst_mine_models.cpp)
km_add_test(tst_account_models SOURCES mine/tst_account_models.cpp)
if(TARGET kestrelmed_local_platform)
    km_add_test(tst_mine_platform SOURCES mine/tst_mine_platform.cpp)
    # The identity-card samples the platform recognises.
    target_compile_definitions(tst_mine_platform PRIVATE
        KM_SAMPLE_PICTURES="${PROJECT_SOURCE_DIR}/server/data/files/certification")
    set_tests_properties(tst_mine_platform PROPERTIES TIMEOUT 180)
    # The demo mediator signed in on a local platform, as the case desk's suite does.
    km_add_quick_test(tst_mine_quick SOURCES case/tst_case_quick.cpp
        QML_DIR ${CMAKE_CURRENT_LIST_DIR}/quick)
endif()
