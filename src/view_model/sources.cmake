# Every file of this folder belongs to the client; new records, services and root models
# need no edit here.
file(GLOB _area_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
target_sources(kestrelmed_core PRIVATE ${_area_files})
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
