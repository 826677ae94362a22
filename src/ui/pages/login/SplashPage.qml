import QtQuick
import QtQuick.Controls
import Kestrelmed

// The first page: the agreement once, then the automatic login or the login page.
Page {
    id: root
    objectName: "splashPage"
    background: Rectangle { color: ThemeModel.surfaceColor }

    SplashModel {
        id: splashModel
        onAgreementNeeded: agreeDialog.open()
        onLeave: function(route) { AppRouter.replaceAllOnRoot(route) }
    }

    UserAgreeDialog {
        id: agreeDialog
        onAnswered: function(accepted) { splashModel.agreementAnswered(accepted) }
    }

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 164
        source: "qrc:/assets/images/img_splash_top.png"
        width: sourceSize.width / 2
        height: sourceSize.height / 2
    }
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
        source: "qrc:/assets/images/img_splash_bottom.png"
        width: sourceSize.width / 3
        height: sourceSize.height / 3
    }

    // After the first frame, so the sheet rises over a drawn page.
    Timer { interval: 0; running: true; onTriggered: splashModel.start() }
}
