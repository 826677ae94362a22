// The upload tiles in their states, for kestrelmed-render:
//   kestrelmed-render --qml docs/gallery/file-tiles.qml --out tiles.png --size 700x300 \
//       --wait-ms 2500 --base-url http://127.0.0.1:8080/api --prefs <signed-in preference file>
// Against a running local platform the files upload; against a closed port every tile shows
// the failure veil.
import QtQuick
import QtQuick.Controls
import Kestrelmed

Rectangle {
    color: "white"
    function localPath(relative) {
        return decodeURIComponent(Qt.resolvedUrl(relative).toString().replace("file://", ""));
    }

    FileBulkUploadWidgetController { id: bulk }
    Component.onCompleted: {
        bulk.addFile(localPath("../../assets/images/logo.png"));
        bulk.addFile(localPath("../../assets/images/img_splash_top.png"));
        bulk.addFile(localPath("../screenshots/kit-gallery.png"));
        bulk.addFile(localPath("../architecture.md"));
    }

    Column {
        x: 20; y: 20
        spacing: 12
        Text { text: "FileBulkUploadWidget"; font.pixelSize: 13; color: "#999999" }
        FileUpdateItem {
            width: 600
            title: "上传证明材料"
            required: true
            controller: bulk
        }
    }
}
