configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
    ${CMAKE_CURRENT_BINARY_DIR}/config/build_settings.h @ONLY)
km_area_sources(
    CXX
        build_config.cpp build_config.h)
