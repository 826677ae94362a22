import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// Registration: real name, phone, picture and SMS codes, and optionally an organisation.
Page {
    id: root
    objectName: "registerPage"
    readonly property bool portrait: height > width

    background: Rectangle { color: ThemeModel.surfaceColor }
    header: MyAppBar { title: "" }

    LoginModel {
        id: loginModel
        registration: true
        onRegistered: AppRouter.replaceAllOnRoot("/")
    }
    Component.onCompleted: loginModel.refreshCaptcha()

    // The organisation page pushed from the lookup link answers with selected(id).
    property Item organisationPage: null
    Connections {
        target: root.organisationPage
        ignoreUnknownSignals: true
        function onSelected(value) { loginModel.companyId = String(value) }
    }

    MouseArea { anchors.fill: parent; onClicked: root.forceActiveFocus() }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 40
        anchors.topMargin: 16
        columns: root.portrait ? 1 : 2
        columnSpacing: 40

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignCenter
            spacing: 16
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/assets/images/login_logo.png"
                sourceSize.width: 192
                sourceSize.height: 192
                Layout.preferredWidth: root.portrait ? 80 : 120
                Layout.preferredHeight: root.portrait ? 80 : 120
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "衡舟调解"
                font.pixelSize: root.portrait ? 24 : 30
                font.bold: true
                color: root.portrait ? ThemeModel.themeColor : ThemeModel.textColor
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            Layout.alignment: Qt.AlignCenter
            spacing: 4

            MyTextField {
                id: name
                text: loginModel.employeeName
                onTextEdited: value => loginModel.employeeName = value
                objectName: "nameField"
                Layout.fillWidth: true
                hint: "请输入真实姓名"
                maxLength: 10
            }
            MyTextField {
                id: phone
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
            MyTextField {
                id: organ
                text: loginModel.companyId
                onTextEdited: value => loginModel.companyId = value
                objectName: "organField"
                Layout.fillWidth: true
                hint: "机构ID（非必填）"
                maxLength: 11
                validator: InputFilter { inputType: InputType.Number; textLength: 11 }
                inputMethodHints: Qt.ImhDigitsOnly
                showOrganLookup: true
                onOrganLookupTapped: root.organisationPage = (root.StackView.view as AppNavigator).pushNamed("organization")
            }
            Item { Layout.preferredHeight: 20 }
            MyButton {
                objectName: "registerSubmit"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                text: "立即注册"
                fontSize: 16
                loading: loginModel.actionRunning
                onClicked: {
                    root.forceActiveFocus();
                    loginModel.registerAccount();
                }
            }
            RowLayout {
                spacing: 4
                Layout.topMargin: 8
                RadioButton {
                    objectName: "agreeRadio"
                    checked: loginModel.agreed
                    // Each press toggles, unlike a plain radio button.
                    onClicked: loginModel.agreed = !loginModel.agreed
                    autoExclusive: false
                }
                Text { text: "我已阅读并同意："; font.pixelSize: 13; color: ThemeModel.textColor }
                Text {
                    text: "服务协议"
                    font.pixelSize: 13
                    color: ThemeModel.themeColor
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor
                        onClicked: WebViewPage.nav(BuildConfig.userAgreementUrl) }
                }
                Text {
                    text: "隐私政策"
                    font.pixelSize: 13
                    color: ThemeModel.themeColor
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor
                        onClicked: WebViewPage.nav(BuildConfig.privacyAgreementUrl) }
                }
            }
            Text {
                visible: root.portrait
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                text: "— 岚川 —"
                color: ThemeModel.greyColor
                font.pixelSize: 12
            }
        }
    }
}
