km_area_sources(
    CXX
        company_select_model.cpp company_select_model.h
        jpush_model.cpp jpush_model.h
        theme_model.cpp theme_model.h
        user_model.cpp user_model.h
        version_check_model.cpp version_check_model.h)
