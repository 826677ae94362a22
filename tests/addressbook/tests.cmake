# The address book, organisation search, join requests and their review.
km_add_test(tst_address_book_models SOURCES addressbook/tst_address_book_models.cpp)
km_add_test(tst_company_creation_models SOURCES addressbook/tst_company_creation_models.cpp)
if(TARGET kestrelmed_local_platform)
    km_add_test(tst_address_book_platform SOURCES addressbook/tst_address_book_platform.cpp)
    set_tests_properties(tst_address_book_platform PROPERTIES TIMEOUT 180)
endif()
if(TARGET kestrelmed_local_platform)
    # The demo mediator signed in on a local platform, as the case desk's suite does.
    km_add_quick_test(tst_address_book_quick SOURCES case/tst_case_quick.cpp
        QML_DIR ${CMAKE_CURRENT_LIST_DIR}/quick)
endif()
