km_add_test(tst_text_utils SOURCES utils/tst_text_utils.cpp)
km_add_test(tst_input_filters SOURCES utils/tst_input_filters.cpp)
km_add_test(tst_html_sanitizer SOURCES utils/tst_html_sanitizer.cpp)
