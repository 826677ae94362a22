import QtQuick
import Kestrelmed

// "添加银行卡" phone check: a code is sent on start; the button submits it while the count
// runs and asks for a new one at 0. Closes with {smsCodeId, smsCode}.
Rectangle {
    id: root
    objectName: "bankCardAddVerifyPhonePage"
    property string phone: ""
    property alias verifyModel: verify
    signal done(var result)

    color: ThemeModel.surfaceColor

    BankCardAddVerifyPhoneModel {
        id: verify
        phone: root.phone
        onDone: result => root.done(result)
        onCleared: code.field.clear()
    }
    Component.onCompleted: verify.requestCode()

    MyAppBar {
        id: bar
        title: "添加银行卡"
    }
    Column {
        anchors { top: bar.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
        spacing: 28
        Text {
            text: "请输入手机号验证码"
            color: ThemeModel.strongTextColor
            font.pixelSize: 18
            font.bold: true
        }
        SmsInputTextField { id: code }
        MyButton {
            objectName: "verifyButton"
            width: code.width
            height: 44
            text: verify.buttonText
            onClicked: verify.press(code.text)
        }
    }
}
