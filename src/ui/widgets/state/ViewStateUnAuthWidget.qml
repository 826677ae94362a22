import QtQuick
import Kestrelmed

// Not signed in: the logo tinted with the accent colour and a sign-in button.
Item {
    id: root
    signal login()
    anchors.fill: parent

    ViewStateWidget {
        image: "qrc:/assets/images/logo.png"
        title: "未登录"
        buttonText: "登录"
        onAction: root.login()
    }
}
