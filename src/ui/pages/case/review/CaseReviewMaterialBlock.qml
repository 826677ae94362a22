pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The content of a submitted update: its label–value cells in as many columns as fit
// `columnWidth` (`columnSpacing` apart), then the caption and tiles of its files when its
// kind has files.
Column {
    id: block
    property caseReviewInfo caseReviewInfo
    // Cells shown after the review's own ([{title, content}]).
    property var extraCells: []
    property real columnWidth: 260
    property real cellHeight: 40
    property real columnSpacing: 32
    readonly property int columns: Math.max(1, Math.floor((block.width + block.columnSpacing)
                                                          / (block.columnWidth + block.columnSpacing)))
    // Arguments of the "bigImagePreview" route.
    signal previewRequested(var arguments)

    component Cell: TextCell {
        width: (block.width - (block.columns - 1) * block.columnSpacing) / block.columns
        height: block.cellHeight
        padding: 10
        expand: false
    }

    Grid {
        width: block.width
        columns: block.columns
        columnSpacing: block.columnSpacing
        Repeater {
            model: block.caseReviewInfo.materialCells
            delegate: Cell {
                required property var modelData
                required property int index
                objectName: "materialCell" + index
                title: modelData.title
                content: modelData.content
            }
        }
        Repeater {
            model: block.extraCells
            delegate: Cell {
                required property var modelData
                required property int index
                objectName: "extraCell" + index
                title: modelData.title
                content: modelData.content
            }
        }
    }
    Text {
        objectName: "fileCaption"
        visible: block.caseReviewInfo.fileCaption !== ""
        height: 44
        verticalAlignment: Text.AlignVCenter
        text: block.caseReviewInfo.fileCaption
        color: ThemeModel.greyColor
        font.pixelSize: 13
    }
    FileListReviewWidget {
        objectName: "reviewFiles"
        visible: block.caseReviewInfo.fileCaption !== ""
        width: block.width
        files: block.caseReviewInfo.files
        onPreviewRequested: args => block.previewRequested(args)
    }
}
