import QtQuick
import Kestrelmed

// A chip of the "已选地区" strip: the area's name and a clear icon; a tap removes it.
Rectangle {
    id: root
    property string text: ""
    signal removed()

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    radius: 14
    color: ThemeModel.fieldLineColor

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Text {
            objectName: "chipName"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: ThemeModel.textColor
            font.pixelSize: 12
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            sourceSize.width: 28
            sourceSize.height: 28
            source: "qrc:/assets/images/icon_close.svg"
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.removed()
    }
}
