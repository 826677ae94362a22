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
        Component.onCompleted: rootNavigator.pushNamed("splash")
    }

    Connections {
        target: AppRouter
        function onRootReplaceRequested(name) { rootNavigator.replaceAllNamed(name) }
    }

    RightWindowHost {
        id: rightWindowHost
        Component.onCompleted: DialogHelper.host = rightWindowHost
    }

    WatermarkWidget { z: 90 }
    // Above dialogs and panels too.
    LoadingOverlay { parent: Overlay.overlay; z: 1000 }
    ToastHost { parent: Overlay.overlay; z: 1001 }
}
