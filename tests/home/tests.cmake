# The home tab's figures.
km_add_test(tst_home_model SOURCES home/tst_home_model.cpp)
# News and announcements: the list, the detail pane and what may be shown of a body.
km_add_test(tst_news_model SOURCES home/tst_news_model.cpp)
if(TARGET kestrelmed_local_platform)
    km_add_test(tst_news_platform SOURCES home/tst_news_platform.cpp)
    set_tests_properties(tst_news_platform PROPERTIES TIMEOUT 120)
endif()
if(TARGET kestrelmed_local_platform)
    # The demo mediator signed in on a local platform, as the case desk's suite does.
    km_add_quick_test(tst_home_quick SOURCES case/tst_case_quick.cpp
        QML_DIR ${CMAKE_CURRENT_LIST_DIR}/quick)
endif()
