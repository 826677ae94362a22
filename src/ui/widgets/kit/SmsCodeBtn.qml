import QtQuick
import Kestrelmed

// "获取验证码": pressed while idle it runs sendAction (returning true/false, or a then-able
// of that) and, on true, counts down from 60, disabled until 0. startAtOnce counts as soon
// as it is shown. The count stops when the button goes away.
MyButton {
    id: root
    property var sendAction: null
    property bool startAtOnce: false
    property bool sending: false
    property alias tickInterval: countdown.tickInterval
    readonly property alias counting: countdown.counting

    width: 86
    height: 32
    leftPadding: 0
    rightPadding: 0
    fontSize: 12
    text: countdown.text
    enabled: !countdown.counting && !sending
    disabledTextColor: "white"
    disabledBackgroundColor: "#FF999999"

    SmsCodeCountdown { id: countdown }

    function started(ok) {
        root.sending = false;
        if (ok === true) countdown.start();
    }

    onClicked: {
        if (countdown.counting || sending || typeof sendAction !== "function") return;
        const result = sendAction();
        if (result && typeof result.then === "function") {
            sending = true;
            result.then(function (ok) { root.started(ok) }, function () { root.started(false) });
        } else {
            started(result);
        }
    }
    Component.onCompleted: if (startAtOnce) countdown.start()
}
