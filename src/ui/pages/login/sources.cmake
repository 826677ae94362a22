km_area_sources(
    CXX
        login_model.cpp login_model.h
        splash_model.cpp splash_model.h
    QML
        LoginPage.qml
        MyTextField.qml
        RegisterPage.qml
        SplashPage.qml
        UserAgreeDialog.qml)
