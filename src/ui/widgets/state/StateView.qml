pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The page state over the content the page declares inside it: busy, the error view (the
// model's errorTitle, "重试" reloads through retry), the empty view (with emptyActionText, a
// button that reloads) or, when idle, the content. The content is made with the page and
// only hidden while another state shows, so a reload that fails loses nothing typed.
// modelReady(model) comes once the view is complete. A network failure retries by itself
// once the platform answers again. Without a model the content shows,
// unless showEmpty asks for the empty view.
Item {
    id: root
    property BaseModel model: null
    default property alias content: contentArea.data
    property bool searching: false
    // The empty view whatever the model says (nothing to show for another reason).
    property bool showEmpty: false
    property url emptyImage: "qrc:/assets/images/暂无数据.svg"
    property string emptyMessage: "暂无数据"
    property string emptyActionText: ""
    signal modelReady(BaseModel model)
    signal retry()
    signal login()

    readonly property bool busy: root.model !== null && root.model.isBusy && !root.showEmpty
    readonly property bool failed: root.model !== null && root.model.isError && !root.showEmpty
    readonly property bool empty: root.showEmpty || root.model !== null && root.model.isEmpty
    readonly property bool idle: !root.busy && !root.failed && !root.empty

    Component.onCompleted: if (root.model) root.modelReady(root.model)

    // "网络异常" shown while the platform comes back: the page reloads by itself, as "重试"
    // would (a page out of sight waits for its turn).
    Connections {
        target: Reachability
        function onRestored() {
            if (root.failed && root.visible &&
                    root.model.errorType === ViewState.NetworkTimeOutError)
                root.retry();
        }
    }

    Item {
        id: contentArea
        anchors.fill: parent
        visible: root.idle
    }
    ViewStateBusyWidget {
        objectName: "stateBusy"
        visible: root.busy
    }
    ViewStateErrorWidget {
        objectName: "stateError"
        visible: root.failed
        errorType: root.model ? root.model.errorType : ViewState.DefaultError
        title: root.model ? root.model.errorTitle : "加载失败"
        onRetry: root.retry()
        onLogin: root.login()
    }
    ViewStateEmptyWidget {
        objectName: "stateEmpty"
        visible: root.empty && !root.searching
        emptyImage: root.emptyImage
        message: root.emptyMessage
        buttonText: root.emptyActionText
        onAction: root.retry()
    }
    ViewStateNoSearchWidget {
        objectName: "stateNoSearch"
        visible: root.empty && root.searching
    }
}
