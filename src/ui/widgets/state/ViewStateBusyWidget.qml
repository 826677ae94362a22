import QtQuick
import QtQuick.Controls
import Kestrelmed

Item {
    anchors.fill: parent
    BusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        running: true
    }
}
