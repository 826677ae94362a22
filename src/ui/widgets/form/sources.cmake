target_sources(kestrelmed_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/input_filter.cpp ${CMAKE_CURRENT_LIST_DIR}/input_filter.h
    ${CMAKE_CURRENT_LIST_DIR}/input_type.cpp ${CMAKE_CURRENT_LIST_DIR}/input_type.h
    ${CMAKE_CURRENT_LIST_DIR}/regex_input_formatter.cpp ${CMAKE_CURRENT_LIST_DIR}/regex_input_formatter.h
    ${CMAKE_CURRENT_LIST_DIR}/sms_code_countdown.cpp ${CMAKE_CURRENT_LIST_DIR}/sms_code_countdown.h
    ${CMAKE_CURRENT_LIST_DIR}/sms_input_model.cpp ${CMAKE_CURRENT_LIST_DIR}/sms_input_model.h
    ${CMAKE_CURRENT_LIST_DIR}/split_formatter.cpp ${CMAKE_CURRENT_LIST_DIR}/split_formatter.h
    ${CMAKE_CURRENT_LIST_DIR}/timer_text_model.cpp ${CMAKE_CURRENT_LIST_DIR}/timer_text_model.h)
# The generated QML registration includes these headers by their bare names.
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
