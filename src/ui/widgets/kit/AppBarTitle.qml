import QtQuick
import Kestrelmed

// The title of a tab page above a small red semicircle.
Column {
    id: root
    property string title: ""
    spacing: 2
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.title
        color: ThemeModel.strongTextColor
        font.pixelSize: 17
        font.bold: true
    }
    SemicircleWidget {
        anchors.horizontalCenter: parent.horizontalCenter
        direction: SemicircleWidget.Top
        color: ThemeModel.themeColor
        radius: 8
    }
}
