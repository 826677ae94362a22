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

    AppNavigator {
        id: rootNavigator
        objectName: "rootNavigator"
        anchors.fill: parent
        Component.onCompleted: rootNavigator.pushNamed("/")
    }

    Connections {
        target: AppRouter
        function onRootReplaceRequested(name) { rootNavigator.replaceAllNamed(name) }
    }

    RightWindowHost {
        id: rightWindowHost
        Component.onCompleted: DialogHelper.host = rightWindowHost
    }

    LoadingOverlay { z: 100 }
    ToastHost { z: 101 }
}
