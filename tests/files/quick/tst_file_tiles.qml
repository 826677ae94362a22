import QtQuick
import QtTest
import Kestrelmed

Item {
    id: root
    width: 400
    height: 300

    Component {
        id: bulkComponent
        FileBulkUploadWidget {
            width: 300
            controller: FileBulkUploadWidgetController {}
        }
    }

    TestCase {
        name: "FileTiles"
        when: windowShown

        function findByName(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findByName(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_failedTileShowsVeilAndRetries() {
            const bulk = createTemporaryObject(bulkComponent, root)
            const bulkController = bulk.controller
            testServer.refuseUploads()
            bulkController.addFile(testServer.filePath())
            const item = bulkController.items[0]
            tryCompare(item, "failed", true, 5000)
            const veil = findByName(bulk, "failureVeil")
            verify(veil !== null)
            tryCompare(veil, "visible", true)
            compare(veil.children[0].text, "上传失败\n点击重试")
            compare(veil.children[0].font.pixelSize, 10)
            const sentBefore = testServer.requestCount()

            testServer.acceptUploads()
            mouseClick(veil)
            compare(veil.visible, false)
            tryCompare(item, "uploaded", true, 5000)
            compare(bulkController.isUploadComplete, true)
            compare(testServer.requestCount(), sentBefore + 1)
            compare(item.uploadInfo.id, "q1")
            verify(!veil.visible)
        }

        function test_addTileHidesAtNineTiles() {
            const bulk = createTemporaryObject(bulkComponent, root)
            const bulkController = bulk.controller
            const add = findByName(bulk, "addTile")
            verify(add.visible)
            testServer.acceptUploads()
            while (bulkController.tileCount < 9)
                bulkController.addFile(testServer.filePath())
            tryCompare(add, "visible", false)
            bulkController.removeItem(0)
            tryCompare(add, "visible", true)
        }

        function test_reviewDialogOpensInTheRightPanel() {
            const host = createTemporaryObject(hostComponent, root)
            const previousHost = DialogHelper.host
            DialogHelper.host = host
            const panel = FileReview.showFileReviewDialog("f1", "调解书")
            DialogHelper.host = previousHost
            verify(panel !== null)
            compare(panel.title, "调解书")
            compare(panel.widthFlex, 2.2)
            const content = panel.contentArea.children[0]
            compare(content.fileId, "f1")
            const preview = content.children[0]
            compare(preview.suffix, "pdf")
            compare(preview.anchors.leftMargin, 16)
            compare(preview.anchors.rightMargin, 16)
            panel.closeWith(undefined)
        }

        function test_previewWidgetWithoutIdSaysFileMissing() {
            const preview = createTemporaryObject(previewComponent, root)
            const missing = findByName(preview, "fileMissing")
            verify(missing.visible)
            compare(missing.text, "文件不存在")
            compare(missing.font.pixelSize, 12)
        }
    }
    Component {
        id: hostComponent
        RightWindowHost {}
    }
    Component {
        id: previewComponent
        FilePreviewWidget { width: 100; height: 100 }
    }
}
