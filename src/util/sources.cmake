target_sources(kestrelmed_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/date_util.cpp ${CMAKE_CURRENT_LIST_DIR}/date_util.h
    ${CMAKE_CURRENT_LIST_DIR}/dimens.cpp ${CMAKE_CURRENT_LIST_DIR}/dimens.h
    ${CMAKE_CURRENT_LIST_DIR}/regex_util.cpp ${CMAKE_CURRENT_LIST_DIR}/regex_util.h
    ${CMAKE_CURRENT_LIST_DIR}/screen_util.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_util.h
    ${CMAKE_CURRENT_LIST_DIR}/string_split_util.cpp ${CMAKE_CURRENT_LIST_DIR}/string_split_util.h
    ${CMAKE_CURRENT_LIST_DIR}/string_utils.cpp ${CMAKE_CURRENT_LIST_DIR}/string_utils.h
    ${CMAKE_CURRENT_LIST_DIR}/utils.cpp ${CMAKE_CURRENT_LIST_DIR}/utils.h)
# The generated QML registration includes dimens.h by its bare name.
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
