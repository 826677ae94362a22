import QtQuick
import QtQuick.Controls
import Kestrelmed

// The navigator of one tab: its first page is the tab's page; other names go through the
// route table, so pages opened from a tab stay beside the navigation column.
AppNavigator {
    id: root
    required property int index
    required property Component tabPage

    Component.onCompleted: {
        AppRouter.noteNavigator("/");
        root.push(root.tabPage, {}, StackView.Immediate);
    }
}
