km_area_sources(
    CXX
        base_list_model.cpp base_list_model.h
        base_model.cpp base_model.h
        base_refresh_list_model.cpp base_refresh_list_model.h
        item_list_model.h
        refresh_controller.cpp refresh_controller.h)
