# The home tab's figures.
km_add_test(tst_home_model SOURCES home/tst_home_model.cpp)
