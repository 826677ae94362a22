# Area pickers: the record, the selector's rules, the wheels and loading with canned
# answers; the page and the wheel picker in Qt Quick. The tests read the page models by
# their bare header names.
km_add_test(tst_address_pickers SOURCES address/tst_address_pickers.cpp
    address/area_server.cpp address/area_server.h)
target_include_directories(tst_address_pickers PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/pages/address)

km_add_quick_test(tst_address_quick SOURCES address/tst_address_quick.cpp
    address/area_server.cpp address/area_server.h
    QML_DIR ${CMAKE_CURRENT_LIST_DIR}/quick)
