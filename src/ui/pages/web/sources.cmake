km_area_sources(
    CXX
        web_view_page.cpp web_view_page.h)
