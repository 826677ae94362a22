km_area_sources(
    CXX
        view_state.cpp view_state.h)
