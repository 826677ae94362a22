import QtQuick
import Kestrelmed

// A title and one tile: the add tile when empty, otherwise the upload in progress or the
// attached file, with the delete mark.
Column {
    id: root
    required property FileSingleUploadController controller
    property string title
    property bool imagesOnly: false
    // Optional: function(path, done) that calls done(newPath) or done("") to drop the file
    // (the identity-photo cropper).
    property var pickTransform: null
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
                if (typeof root.pickTransform === "function") {
                    root.pickTransform(files[0], function(path) {
                        if (path)
                            root.controller.setFile(path)
                    })
                } else {
                    root.controller.setFile(files[0])
                }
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
