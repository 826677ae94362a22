import QtQuick
import Kestrelmed

// A vector picture 24 wide in a rounded (5) frame.
Rectangle {
    id: root
    property string asset: ""
    width: 24
    height: picture.implicitHeight > 0 ? width * picture.implicitHeight / picture.implicitWidth : width
    radius: 5
    clip: true
    color: "transparent"
    Image {
        id: picture
        anchors.fill: parent
        source: root.asset === "" ? "" : ImageHelper.sourceFor(root.asset)
        sourceSize.width: root.width * 2
        fillMode: Image.PreserveAspectFit
    }
}
