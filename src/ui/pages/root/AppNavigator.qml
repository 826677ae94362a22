import QtQuick
import QtQuick.Controls
import Kestrelmed

// A navigator that opens pages by route name. Pages keep their state while covered.
StackView {
    id: root
    property bool slideUp: false

    function pushNamed(name, argument) {
        const route = AppRouter.generateRoute(name, argument);
        root.slideUp = route.transition === AppRouter.FullScreenDialog;
        const operation = route.transition === AppRouter.None ? StackView.Immediate : StackView.PushTransition;
        return root.push(route.page, route.properties, operation);
    }

    function replaceAllNamed(name, argument) {
        const route = AppRouter.generateRoute(name, argument);
        root.slideUp = route.transition === AppRouter.FullScreenDialog;
        const operation = route.transition === AppRouter.None ? StackView.Immediate : StackView.ReplaceTransition;
        root.clear(StackView.Immediate);
        return root.push(route.page, route.properties, operation);
    }

    pushEnter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: root.slideUp ? 0 : root.width; to: 0; duration: 300; easing.type: Easing.OutCubic }
            NumberAnimation { property: "y"; from: root.slideUp ? root.height : 0; to: 0; duration: 300; easing.type: Easing.OutCubic }
        }
    }
    pushExit: Transition {
        NumberAnimation { property: "x"; from: 0; to: root.slideUp ? 0 : -root.width / 3; duration: 300; easing.type: Easing.OutCubic }
    }
    popEnter: Transition {
        NumberAnimation { property: "x"; from: -root.width / 3; to: 0; duration: 300; easing.type: Easing.OutCubic }
    }
    popExit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: 0; to: root.slideUp ? 0 : root.width; duration: 300; easing.type: Easing.OutCubic }
            NumberAnimation { property: "y"; from: 0; to: root.slideUp ? root.height : 0; duration: 300; easing.type: Easing.OutCubic }
        }
    }
    replaceEnter: pushEnter
    replaceExit: pushExit
}
