import QtQuick
import QtQuick.Controls
import Kestrelmed

ApplicationWindow {
    id: window
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    title: BuildConfig.appTitle
    color: ThemeModel.backgroundColor

    StackView {
        id: rootNavigator
        objectName: "rootNavigator"
        anchors.fill: parent
        initialItem: Item {
            Column {
                anchors.centerIn: parent
                spacing: 16
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: "qrc:/assets/images/logo.png"
                    width: 96; height: 96
                    sourceSize: Qt.size(192, 192)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: BuildConfig.appTitle
                    font.pixelSize: 24
                    color: ThemeModel.textColor
                }
            }
        }
    }

    LoadingOverlay { z: 100 }
    ToastHost { z: 101 }
}
