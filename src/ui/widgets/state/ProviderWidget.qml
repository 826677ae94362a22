import QtQuick
import Kestrelmed

// Binds a page to its model: calls modelReady once when shown, then shows the model's
// state (busy, error, empty) or the page's content. The model belongs to the page and is
// destroyed with it.
Item {
    id: root
    required property BaseModel model
    property Component content
    property bool searching: false
    property url emptyImage: "qrc:/assets/images/暂无数据.svg"
    property string emptyMessage: "暂无数据"
    signal modelReady(BaseModel model)
    signal retry()
    signal login()

    Component.onCompleted: root.modelReady(root.model)

    Loader {
        anchors.fill: parent
        active: root.model.isIdle && root.content !== null
        sourceComponent: root.content
    }
    ViewStateBusyWidget {
        visible: root.model.isBusy
    }
    ViewStateErrorWidget {
        visible: root.model.isError
        errorType: root.model.errorTypeName
        onRetry: root.retry()
        onLogin: root.login()
    }
    ViewStateEmptyWidget {
        visible: root.model.isEmpty && !root.searching
        emptyImage: root.emptyImage
        message: root.emptyMessage
    }
    ViewStateNoSearchWidget {
        visible: root.model.isEmpty && root.searching
    }
}
