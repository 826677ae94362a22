target_sources(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/web_view_page.cpp ${CMAKE_CURRENT_LIST_DIR}/web_view_page.h)
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
