# The whole application against the local platform.
if(TARGET kestrelmed_local_platform)
    km_add_quick_test(tst_e2e SOURCES e2e/tst_e2e.cpp QML_DIR ${CMAKE_CURRENT_LIST_DIR})
endif()
