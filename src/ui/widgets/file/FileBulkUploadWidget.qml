pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// A header, then the attached files, the new uploads and, below nine tiles, the add tile.
Column {
    id: root
    required property FileBulkUploadWidgetController controller
    property Component header: null
    // Asked to open the "bigImagePreview" route with these arguments.
    signal previewRequested(var arguments)

    spacing: 8

    Loader {
        active: root.header !== null
        visible: active
        sourceComponent: root.header
    }
    Flow {
        width: root.width > 0 ? root.width : implicitWidth
        spacing: 8

        Repeater {
            model: root.controller.initialFiles
            delegate: FileStoredTile {
                required property var modelData
                required property int index
                fileId: modelData.id
                fileSuffix: modelData.fileSuffix
                deletable: true
                onClicked: root.previewRequested(root.controller.initialPreviewArguments(index))
                onDeleteClicked: root.controller.removeInitial(index)
            }
        }
        Repeater {
            model: root.controller.items
            delegate: FileUploadProgressItemWidget {
                required property var modelData
                required property int index
                controller: modelData
                onClicked: {
                    const args = root.controller.itemPreviewArguments(index)
                    if (args.urls !== undefined)
                        root.previewRequested(args)
                }
                onDeleteRequested: root.controller.removeItem(index)
            }
        }
        FileAddTile {
            objectName: "addTile"
            visible: root.controller.canAdd
            onClicked: picker.pickFiles(false, root.controller.pickExtensions)
        }
        KFilePicker {
            id: picker
            onPicked: files => {
                if (files.length > 0)
                    root.controller.addFile(files[0])
            }
        }
    }
}
