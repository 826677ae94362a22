# Messages, the unread flag and the version check.
km_add_test(tst_messages_unit SOURCES messages/tst_messages_unit.cpp)
km_add_quick_test(tst_message_views SOURCES messages/tst_message_views.cpp
    QML_DIR ${CMAKE_CURRENT_LIST_DIR}/quick)

if(TARGET kestrelmed_local_platform)
    km_add_test(tst_messages_platform SOURCES messages/tst_messages_platform.cpp)
    set_tests_properties(tst_messages_platform PROPERTIES TIMEOUT 120)

    # A preference file with a signed-in user, for rendering pages against a running platform.
    km_test_executable(km-sign-in-prefs messages/sign_in_prefs.cpp)
endif()
