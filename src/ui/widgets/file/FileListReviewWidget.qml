pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// Read-only tiles of stored files; tapping one asks to preview them all from there.
Flow {
    id: root
    // FileUploadInfo values.
    property var files: []
    signal previewRequested(var arguments)

    spacing: 8

    Repeater {
        model: root.files
        delegate: Item {
            id: tile
            required property var modelData
            required property int index
            width: 52
            height: 52
            FileStoredTile {
                x: 0
                y: 8
                fileId: tile.modelData.id
                fileSuffix: tile.modelData.fileSuffix
                onClicked: root.previewRequested(FileHelper.previewArguments(root.files, tile.index))
            }
        }
    }
}
