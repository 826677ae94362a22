km_add_test(tst_kit SOURCES kit/tst_kit.cpp)
km_add_quick_test(tst_kit_quick SOURCES kit/tst_kit_quick.cpp QML_DIR ${CMAKE_CURRENT_LIST_DIR})
