km_area_sources(
    CXX
        async.h
        base_http.cpp base_http.h
        http_types.h
        json_transform_util.cpp json_transform_util.h
        platform_network_factory.cpp platform_network_factory.h
        reachability.cpp reachability.h
        worker.h)
