import QtQuick
import Kestrelmed

// A title and one tile: the add tile when empty, otherwise the upload in progress or the
// attached file, with the delete mark.
Column {
    id: root
    required property FileSingleUploadController controller
    property string title
    property bool imagesOnly: false
    // A picked picture goes through the identity-photo cropper first; only the cropped file
    // is uploaded, a cancelled crop uploads nothing.
    property bool cropsIdPhoto: false
    signal uploaded(var info)
    signal previewRequested(var arguments)

    spacing: 8

    Text {
        visible: root.title !== ""
        text: root.title
        color: ThemeModel.secondaryTextColor
        font.pixelSize: 13
    }
    Item {
        width: 44
        height: 44

        FileAddTile {
            objectName: "addTile"
            visible: root.controller.isEmpty
            onClicked: picker.pickFiles(false, root.controller.pickExtensions(root.imagesOnly))
        }
        KFilePicker {
            id: picker
            onPicked: files => {
                if (files.length === 0)
                    return
                if (root.cropsIdPhoto) {
                    cropper.file = ImageHelper.sourceFor(files[0])
                    cropper.open()
                } else {
                    root.controller.setFile(files[0])
                }
            }
        }
        IDPhotoImageEditPage {
            id: cropper
            onFinished: result => {
                if (typeof result === "string" && result !== "")
                    root.controller.setFile(result)
            }
        }
        FileUploadProgressItemWidget {
            visible: root.controller.item !== null
            controller: root.controller.item
            onClicked: root.openPreview()
            onDeleteRequested: root.controller.clear()
        }
        FileStoredTile {
            visible: root.controller.item === null && root.controller.hasInitial
            fileId: root.controller.initialFile.id
            fileSuffix: root.controller.initialFile.fileSuffix
            deletable: true
            onClicked: root.openPreview()
            onDeleteClicked: root.controller.clear()
        }
    }
    Connections {
        target: root.controller
        function onUploaded(info) { root.uploaded(info) }
    }

    function openPreview() {
        const args = root.controller.previewArguments()
        if (Object.keys(args).length > 0)  // empty: nothing uploaded to show
            root.previewRequested(args)
    }
}
