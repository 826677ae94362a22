import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// The input row of the login and registration pages: an underlined field and, when asked
// for, the captcha picture, the SMS-code button or the organisation lookup link. The text
// goes to the page model through textEdited (typed or set); the row shows what the model
// holds.
Item {
    id: root
    property alias text: field.text
    property alias hint: field.placeholderText
    property int maxLength: 32767
    property var validator: null
    property int inputMethodHints: Qt.ImhNone
    // Trailing elements; each shows only when set.
    property string captchaSource: ""
    property bool showCaptcha: false
    property bool showSms: false
    property SmsCodeCountdown smsCountdown: null
    property bool smsSending: false
    property bool showOrganLookup: false
    property alias field: field
    signal textEdited(string text)
    signal captchaTapped()
    signal smsRequested()
    signal organLookupTapped()
    // Enter in the field.
    signal submitted()

    implicitHeight: 52
    implicitWidth: 360

    RowLayout {
        anchors.fill: parent
        spacing: 8

        TextField {
            id: field
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            maximumLength: root.maxLength
            validator: root.validator
            inputMethodHints: root.inputMethodHints
            font.pixelSize: 15
            color: ThemeModel.strongTextColor
            placeholderTextColor: ThemeModel.placeholderColor
            selectByMouse: true
            onTextChanged: root.textEdited(field.text)
            onAccepted: root.submitted()
            leftPadding: 0
            background: Item {}
        }

        Rectangle {
            objectName: "captchaBox"
            visible: root.showCaptcha
            Layout.preferredWidth: 96
            Layout.preferredHeight: 36
            border.color: ThemeModel.borderColor
            border.width: 1
            color: ThemeModel.surfaceColor
            Image {
                anchors.fill: parent
                anchors.margins: 1
                visible: root.captchaSource !== ""
                source: root.captchaSource
                fillMode: Image.PreserveAspectFit
                cache: false
            }
            Text {
                anchors.centerIn: parent
                visible: root.captchaSource === ""
                text: "获取图形验证码"
                font.pixelSize: 11
                color: ThemeModel.secondaryTextColor
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.captchaTapped()
            }
        }

        SmsCodeBtn {
            objectName: "smsCodeButton"
            visible: root.showSms
            Layout.preferredWidth: 86
            countdown: root.smsCountdown ? root.smsCountdown : ownCountdown
            sending: root.smsSending
            onSendRequested: root.smsRequested()
            SmsCodeCountdown { id: ownCountdown }
        }

        Text {
            objectName: "organLookupLink"
            visible: root.showOrganLookup
            text: "查询机构ID"
            font.pixelSize: 13
            font.underline: true
            color: ThemeModel.themeColor
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.organLookupTapped()
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: field.activeFocus ? 1.5 : 1
        color: field.activeFocus ? ThemeModel.themeColor : ThemeModel.fieldLineColor
    }
}
