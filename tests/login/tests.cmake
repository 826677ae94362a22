if(TARGET kestrelmed_local_platform)
    km_add_test(tst_login_model SOURCES login/tst_login_model.cpp)
    km_add_test(tst_splash_model SOURCES login/tst_splash_model.cpp)
endif()
