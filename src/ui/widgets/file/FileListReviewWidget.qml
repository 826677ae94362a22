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
            required property var modelData
            required property int index
            width: 52
            height: 52
            FileStoredTile {
                x: 0
                y: 8
                fileId: modelData.id
                fileSuffix: modelData.fileSuffix
                onClicked: root.previewRequested(FileHelper.previewArguments(root.files, index))
            }
        }
    }
}
