pragma Singleton
import QtQuick
import Kestrelmed

// Opens a stored PDF in the right-hand panel.
QtObject {
    // Created by address: naming the panel's type here would make this singleton depend on
    // the module that holds it.
    property Component panel: null

    function showFileReviewDialog(fileId, title, callback) {
        if (!panel)
            panel = Qt.createComponent("FileReviewPanel.qml");
        return DialogHelper.showRightWindow(panel, title, 2.2, { fileId: fileId || "" }, callback);
    }
}
