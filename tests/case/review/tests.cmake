# The submitted updates of the case tab: the list and detail models against canned answers of
# a loopback server; the list page, the toolbar, the detail panel and its cancellation in
# Qt Quick.
km_add_test(tst_case_review SOURCES case/review/tst_case_review.cpp
    case/review/review_server.cpp case/review/review_server.h)

km_add_quick_test(tst_case_review_quick SOURCES case/review/tst_case_review_quick.cpp
    case/review/review_server.cpp case/review/review_server.h
    QML_DIR ${CMAKE_CURRENT_LIST_DIR}/quick)

if(TARGET kestrelmed_local_platform)
    km_add_test(tst_case_review_platform SOURCES case/review/tst_case_review_platform.cpp)
endif()
