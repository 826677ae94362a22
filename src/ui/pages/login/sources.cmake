target_sources(kestrelmed_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/login_model.cpp ${CMAKE_CURRENT_LIST_DIR}/login_model.h
    ${CMAKE_CURRENT_LIST_DIR}/splash_model.cpp ${CMAKE_CURRENT_LIST_DIR}/splash_model.h)
target_include_directories(kestrelmed_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_target_qml_sources(kestrelmed_core QML_FILES
    ui/pages/login/LoginPage.qml
    ui/pages/login/RegisterPage.qml
    ui/pages/login/MyTextField.qml
    ui/pages/login/SplashPage.qml
    ui/pages/login/UserAgreeDialog.qml)
