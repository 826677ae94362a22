# Messages, the unread flag and the version check.
km_add_test(tst_messages_unit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_messages_unit.cpp)

if(TARGET kestrelmed_local_platform)
    km_add_test(tst_messages_platform
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_messages_platform.cpp
                ${CMAKE_CURRENT_SOURCE_DIR}/support/signed_in_session.cpp
        LIBS kestrelmed_local_platform)
    set_tests_properties(tst_messages_platform PROPERTIES TIMEOUT 120)

    # A preference file with a signed-in user, for rendering pages against a running platform.
    qt_add_executable(km-sign-in-prefs ${CMAKE_CURRENT_LIST_DIR}/sign_in_prefs.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/support/signed_in_session.cpp)
    target_link_libraries(km-sign-in-prefs PRIVATE kestrelmed_core kestrelmed_coreplugin
        kestrelmed_local_platform)
    target_include_directories(km-sign-in-prefs PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
endif()

qt_add_executable(tst_message_views ${CMAKE_CURRENT_LIST_DIR}/tst_message_views.cpp)
target_link_libraries(tst_message_views PRIVATE kestrelmed_core kestrelmed_coreplugin Qt6::QuickTest)
target_compile_definitions(tst_message_views PRIVATE
    QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}/quick")
add_test(NAME tst_message_views COMMAND tst_message_views)
set_tests_properties(tst_message_views PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
