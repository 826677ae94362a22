pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// A picture by path: "" the default avatar, "assets…" a picture of the application, no "/"
// or "http…" the network, anything else a local file (shown only if it exists).
Rectangle {
    id: root
    property string path: ""
    property int fillMode: Image.PreserveAspectCrop
    readonly property int kind: ImageHelper.kindOf(path)

    implicitWidth: 48
    implicitHeight: 48
    color: "transparent"
    clip: true

    Image {
        objectName: "appImageLocal"
        anchors.fill: parent
        visible: root.kind !== ImageHelper.Network && root.kind !== ImageHelper.Missing
        source: visible ? ImageHelper.sourceFor(root.path) : ""
        sourceSize.width: root.width * 2
        sourceSize.height: root.height * 2
        fillMode: root.fillMode
    }
    Loader {
        anchors.fill: parent
        active: root.kind === ImageHelper.Network
        sourceComponent: NetImage { address: root.path; fillMode: root.fillMode }
    }
}
