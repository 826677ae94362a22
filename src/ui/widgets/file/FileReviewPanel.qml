import QtQuick
import Kestrelmed

// Right-hand panel content: a stored PDF with 16 on each side.
Item {
    id: root
    property string fileId
    signal done(var result)

    FilePreviewWidget {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        fileId: root.fileId
        suffix: "pdf"
    }
}
