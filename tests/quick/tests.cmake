# The state views and navigation in Qt Quick.
km_add_quick_test(tst_quick_views SOURCES quick/tst_quick_views.cpp
    QML_DIR ${CMAKE_CURRENT_LIST_DIR})
