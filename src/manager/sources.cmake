km_area_sources(
    CXX
        app_root.cpp app_root.h
        app_router.cpp app_router.h
        platform_utils.cpp platform_utils.h
        session.cpp session.h
        sp_helper.cpp sp_helper.h
        storage_manager.cpp storage_manager.h)
