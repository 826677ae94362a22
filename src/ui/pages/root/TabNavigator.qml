import QtQuick
import QtQuick.Controls
import Kestrelmed

// The navigator of one tab: its first page is the tab's page; other names go through the
// route table, so pages opened from a tab stay beside the navigation column. The tab's page
// is made the first time the tab is shown (the message tab marks everything read then) and
// kept from then on.
AppNavigator {
    id: root
    required property int index
    required property Component tabPage

    function ensurePage() {
        if (root.depth > 0 || !root.visible) return;
        AppRouter.noteNavigator("/");
        root.push(root.tabPage, {}, StackView.Immediate);
    }

    onVisibleChanged: ensurePage()
    Component.onCompleted: ensurePage()
}
