import QtQuick
import Kestrelmed

// Binds a page to its model: calls modelReady once when shown, then shows the model's page
// state (busy, error, empty) or the page's content. Once built, the content is kept while
// another state shows over it, so a reload that fails loses nothing typed. Actions do not
// touch the page state. The model belongs to the page and is destroyed with it.
Item {
    id: root
    required property BaseModel model
    property Component content
    property bool searching: false
    property url emptyImage: "qrc:/assets/images/暂无数据.svg"
    property string emptyMessage: "暂无数据"
    // When set, the empty view offers a button that reloads (retry).
    property string emptyActionText: ""
    signal modelReady(BaseModel model)
    signal retry()
    signal login()

    // The content is built the first time the page is idle, then kept.
    property bool contentBuilt: false
    readonly property bool idle: root.model.isIdle
    onIdleChanged: if (root.idle) root.contentBuilt = true

    Component.onCompleted: {
        if (root.idle) root.contentBuilt = true;
        root.modelReady(root.model);
    }

    Loader {
        id: contentLoader
        anchors.fill: parent
        active: root.content !== null && root.contentBuilt
        visible: root.model.isIdle
        sourceComponent: root.content
    }
    ViewStateBusyWidget {
        visible: root.model.isBusy
    }
    ViewStateErrorWidget {
        visible: root.model.isError
        errorType: root.model.errorType
        title: root.model.errorTitle
        onRetry: root.retry()
        onLogin: root.login()
    }
    ViewStateEmptyWidget {
        visible: root.model.isEmpty && !root.searching
        emptyImage: root.emptyImage
        message: root.emptyMessage
        buttonText: root.emptyActionText
        onAction: root.retry()
    }
    ViewStateNoSearchWidget {
        visible: root.model.isEmpty && root.searching
    }
}
