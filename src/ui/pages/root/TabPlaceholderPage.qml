import QtQuick
import QtQuick.Controls
import Kestrelmed

// Stands in for a tab's page until that page is built.
Page {
    id: root
    property string tabTitle: ""
    background: Rectangle { color: ThemeModel.backgroundColor }
    Column {
        x: 24
        y: 20
        spacing: 4
        Text {
            text: root.tabTitle
            font.pixelSize: 20
            font.bold: true
            color: "black"
        }
        Rectangle { width: 16; height: 8; radius: 8; color: ThemeModel.themeColor }
    }
}
