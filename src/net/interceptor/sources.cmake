km_area_sources(
    CXX
        api_interceptor.cpp api_interceptor.h
        header_interceptor.cpp header_interceptor.h
        interceptor.h)
