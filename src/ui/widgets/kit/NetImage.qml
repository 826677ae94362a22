import QtQuick
import QtQuick.Controls
import Kestrelmed

// A cached network picture. An address not starting with "http" is a file identifier of the
// platform. A spinner (or the placeholder) while loading, the error picture on failure.
Item {
    id: root
    property string address: ""
    property url errorSource: "qrc:/assets/images/icon_image_error.svg"
    property url placeholder
    property int fillMode: Image.PreserveAspectCrop
    readonly property int status: picture.status

    implicitWidth: 80
    implicitHeight: 80

    Image {
        id: picture
        anchors.fill: parent
        source: ImageHelper.netImageUrl(root.address)
        fillMode: root.fillMode
        asynchronous: true
        cache: true
        visible: status === Image.Ready
    }
    Image {
        anchors.centerIn: parent
        visible: picture.status === Image.Loading && String(root.placeholder) !== ""
        width: parent.width; height: parent.height
        source: visible ? root.placeholder : ""
        fillMode: root.fillMode
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: Math.min(32, root.width); height: width
        visible: picture.status === Image.Loading && String(root.placeholder) === ""
        running: visible
    }
    Image {
        objectName: "errorPicture"
        anchors.centerIn: parent
        visible: picture.status === Image.Error || (root.address === "" && picture.status === Image.Null)
        width: Math.min(root.width, root.height)
        height: width
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        source: visible ? root.errorSource : ""
        fillMode: Image.PreserveAspectFit
    }
}
