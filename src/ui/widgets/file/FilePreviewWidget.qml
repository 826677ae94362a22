import QtQuick
import QtQuick.Controls
import QtQuick.Pdf
import Kestrelmed

// A stored file shown by identifier and suffix: PDF (and Word as PDF), text, picture or icon.
Rectangle {
    id: root
    property string fileId
    property string suffix
    readonly property alias preview: preview

    color: ThemeModel.surfaceColor
    clip: true

    FilePreviewController {
        id: preview
        fileId: root.fileId
        suffix: root.suffix
    }

    Text {
        objectName: "fileMissing"
        visible: preview.kind === FilePreviewController.Missing
        anchors.centerIn: parent
        text: "文件不存在"
        font.pixelSize: 12
        color: ThemeModel.textColor
    }
    Text {
        objectName: "loadFailed"
        visible: preview.failed
        anchors.centerIn: parent
        text: "加载失败"
        font.pixelSize: 14
        color: ThemeModel.greyColor
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: preview.loading
        running: visible
    }
    Loader {
        anchors.fill: parent
        active: preview.kind === FilePreviewController.Pdf && !preview.failed
                && String(preview.pdfSource) !== ""
        sourceComponent: Item {
            PdfDocument {
                id: document
                source: preview.pdfSource
                onStatusChanged: {
                    if (status === PdfDocument.Error)
                        preview.markFailed()
                }
            }
            PdfMultiPageView {
                anchors.fill: parent
                document: document
            }
        }
    }
    ScrollView {
        anchors.fill: parent
        visible: preview.kind === FilePreviewController.Text && !preview.loading && !preview.failed
        TextArea {
            objectName: "previewText"
            readOnly: true
            wrapMode: TextEdit.Wrap
            text: preview.text
            font.pixelSize: 14
            color: ThemeModel.textColor
            background: null
        }
    }
    Image {
        visible: preview.kind === FilePreviewController.Icon
        anchors.centerIn: parent
        width: 44
        height: 44
        sourceSize.width: 88
        sourceSize.height: 88
        source: preview.iconSource
    }
    Loader {
        anchors.fill: parent
        active: preview.kind === FilePreviewController.Image
        sourceComponent: NetImage {
            address: root.fileId
            fillMode: Image.PreserveAspectFit
        }
    }
}
