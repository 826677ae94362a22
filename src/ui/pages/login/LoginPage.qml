import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// Sign-in with phone number, picture code and SMS code.
Page {
    id: root
    objectName: "loginPage"
    readonly property bool portrait: height > width

    background: Rectangle { color: ThemeModel.surfaceColor }

    LoginModel {
        id: loginModel
        objectName: "loginModel"
        onSignedIn: AppRouter.replaceAllOnRoot("/")
    }
    Component.onCompleted: {
        loginModel.refreshCaptcha();
        if (loginModel.mobile === "") loginModel.mobile = loginModel.lastLoginName;
    }

    // Tapping outside the fields takes the focus away.
    MouseArea { anchors.fill: parent; onClicked: root.forceActiveFocus() }
    // The button, or Enter in any field.
    function submit() {
        if (loginModel.actionRunning) return;
        root.forceActiveFocus();
        loginModel.login();
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 40
        columns: root.portrait ? 1 : 2
        columnSpacing: 40

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: !root.portrait
            Layout.alignment: Qt.AlignCenter
            spacing: 16
            Item { Layout.fillHeight: !root.portrait }
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/assets/images/login_logo.png"
                sourceSize.width: 192
                sourceSize.height: 192
                Layout.preferredWidth: root.portrait ? 80 : 120
                Layout.preferredHeight: root.portrait ? 80 : 120
            }
            Text {
                objectName: "loginTitle"
                Layout.alignment: Qt.AlignHCenter
                text: root.portrait ? "衡舟调解" : BuildConfig.appTitle + "端"
                font.pixelSize: root.portrait ? 24 : 30
                font.bold: true
                color: root.portrait ? ThemeModel.themeColor : ThemeModel.textColor
            }
            Item { Layout.fillHeight: !root.portrait }
        }

        ColumnLayout {
            id: form
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            Layout.alignment: Qt.AlignCenter
            spacing: 8

            MyTextField {
                id: phone
                onSubmitted: root.submit()
                text: loginModel.mobile
                onTextEdited: value => loginModel.mobile = value
                objectName: "phoneField"
                Layout.fillWidth: true
                hint: "请输入手机号"
                maxLength: 11
                validator: InputFilter { inputType: InputType.Phone }
                inputMethodHints: Qt.ImhDigitsOnly
            }
            MyTextField {
                id: imgCode
                onSubmitted: root.submit()
                text: loginModel.inputImgCode
                onTextEdited: value => loginModel.inputImgCode = value
                objectName: "imgCodeField"
                Layout.fillWidth: true
                hint: "请输入图形验证码"
                maxLength: 4
                showCaptcha: true
                captchaSource: loginModel.captchaSource
                onCaptchaTapped: loginModel.refreshCaptcha()
            }
            MyTextField {
                id: smsCode
                onSubmitted: root.submit()
                text: loginModel.smsCode
                onTextEdited: value => loginModel.smsCode = value
                objectName: "smsCodeField"
                Layout.fillWidth: true
                hint: "请输入手机验证码"
                maxLength: 6
                validator: InputFilter { inputType: InputType.Number; textLength: 6 }
                inputMethodHints: Qt.ImhDigitsOnly
                showSms: true
                smsCountdown: loginModel.smsCountdown
                smsSending: loginModel.smsSending
                onSmsRequested: loginModel.sendSms()
            }
            Item { Layout.preferredHeight: 24 }
            MyButton {
                id: loginButton
                objectName: "loginButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                text: "登录"
                fontSize: 16
                loading: loginModel.actionRunning
                onClicked: root.submit()
            }
            MyButton {
                objectName: "registerButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                text: "注册"
                fontSize: 16
                outlined: true
                borderColor: ThemeModel.borderColor
                textColor: ThemeModel.textColor
                onClicked: (root.StackView.view as AppNavigator).pushNamed("register")
            }
        }
    }
}
