import QtQuick
import QtQuick.Controls

Page {
    property string routeName: ""
    background: Rectangle { color: "white" }
    Text {
        objectName: "unknownRouteText"
        anchors.centerIn: parent
        text: "No route defined for " + routeName
    }
}
