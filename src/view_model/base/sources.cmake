km_area_sources(
    CXX
        base_form_model.cpp base_form_model.h
        base_list_model.cpp base_list_model.h
        base_model.cpp base_model.h
        base_refresh_list_model.cpp base_refresh_list_model.h
        item_list_model.h
        refresh_controller.cpp refresh_controller.h
        services.h
        session_request_slot.h)
