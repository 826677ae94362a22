pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// What a name without a page opens: a way back (the bar's back control, or Esc) instead of a
// dead end. The page below keeps what was typed.
Page {
    id: root
    property string routeName: ""
    background: Rectangle { color: ThemeModel.surfaceColor }
    header: MyAppBar { title: "" }
    focus: true

    function goBack() {
        const view = root.StackView.view;
        if (view && view.depth > 1) view.pop();
    }
    Keys.onEscapePressed: root.goBack()
    Component.onCompleted: root.forceActiveFocus()

    Text {
        objectName: "unknownRouteText"
        anchors.centerIn: parent
        text: "No route defined for " + root.routeName
        color: ThemeModel.textColor
    }
}
