# The update form: its checks, its body and its draft.
km_add_test(tst_case_update SOURCES case/update/tst_case_update.cpp)
km_test_executable(km-update-draft-writer case/update/draft_writer.cpp)
add_dependencies(tst_case_update km-update-draft-writer)

if(TARGET kestrelmed_local_platform)
    km_add_test(tst_case_reporting_view SOURCES case/update/tst_case_reporting_view.cpp)
    set_tests_properties(tst_case_reporting_view PROPERTIES TIMEOUT 180)
endif()
