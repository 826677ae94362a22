import QtQuick
import Kestrelmed

// "获取验证码": pressed while idle and not sending, it asks for a code (sendRequested); whoever
// sends the code starts the countdown on success, and the button stays disabled for its 60
// seconds. The countdown is the button's own unless the page hands in its model's, so it
// stops when its owner goes away.
MyButton {
    id: root
    property SmsCodeCountdown countdown: ownCountdown
    property bool sending: false
    property bool startAtOnce: false
    property alias tickInterval: ownCountdown.tickInterval
    readonly property bool counting: root.countdown.counting
    signal sendRequested()

    width: 86
    height: 32
    leftPadding: 0
    rightPadding: 0
    fontSize: 12
    text: root.countdown.text
    enabled: !root.countdown.counting && !root.sending
    disabledTextColor: ThemeModel.surfaceColor
    disabledBackgroundColor: ThemeModel.greyColor

    SmsCodeCountdown { id: ownCountdown }

    onClicked: if (!root.countdown.counting && !root.sending) root.sendRequested()
    Component.onCompleted: if (root.startAtOnce) root.countdown.start()
}
