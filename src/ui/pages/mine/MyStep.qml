import QtQuick
import Kestrelmed

// One step of the indicator: connectors either side of a numbered circle, the title under
// it. The circle stays centred where a connector is hidden.
Column {
    id: root
    property int number: 1
    property string title: ""
    property bool reached: false
    property bool first: false
    property bool last: false
    readonly property color tint: reached ? "#F51B1B" : "#D6D7DC"

    spacing: 10

    Row {
        width: root.width
        height: 22
        Rectangle {
            width: (root.width - 22) / 2
            height: 2
            anchors.verticalCenter: parent.verticalCenter
            color: root.first ? "transparent" : root.tint
        }
        Rectangle {
            objectName: "stepCircle"
            width: 22; height: 22; radius: 11
            color: root.tint
            Text {
                anchors.centerIn: parent
                text: root.number
                color: "#FFFFFF"
                font.pixelSize: 12
            }
        }
        Rectangle {
            width: (root.width - 22) / 2
            height: 2
            anchors.verticalCenter: parent.verticalCenter
            color: root.last ? "transparent" : root.tint
        }
    }
    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.title
        color: root.reached ? ThemeModel.strongTextColor : ThemeModel.secondaryTextColor
        font.pixelSize: 12
    }
}
