km_add_test(tst_text_utils SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_text_utils.cpp)
km_add_test(tst_input_filters SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_input_filters.cpp)
