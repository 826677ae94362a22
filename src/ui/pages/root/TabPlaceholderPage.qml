import QtQuick
import QtQuick.Controls
import Kestrelmed

// Stands in for a tab's page until that page is built.
Page {
    id: root
    property string tabTitle: ""
    background: Rectangle { color: ThemeModel.backgroundColor }
    AppBarTitle {
        x: 24
        y: 16
        title: root.tabTitle
    }
}
