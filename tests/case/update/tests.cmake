# The update form: its checks, its body and its draft.
km_add_test(tst_case_update SOURCES case/update/tst_case_update.cpp)
km_test_executable(km-update-draft-writer case/update/draft_writer.cpp)
add_dependencies(tst_case_update km-update-draft-writer)
