import QtQuick
import Kestrelmed

// A grey label, preceded by a red "* " when the field is required.
Row {
    id: root
    property string title: ""
    property bool showStar: true
    property color titleColor: ThemeModel.secondaryTextColor
    property int titleSize: 13
    Text {
        visible: root.showStar
        text: "* "
        color: ThemeModel.themeColor
        font.pixelSize: root.titleSize
    }
    Text {
        objectName: "starTitle"
        text: root.title
        color: root.titleColor
        font.pixelSize: root.titleSize
    }
}
