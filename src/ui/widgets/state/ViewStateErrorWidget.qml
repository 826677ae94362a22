import QtQuick
import Kestrelmed

// The error page for a failed load; the retry button reloads. The title is the model's
// (BaseModel.errorTitle), worded in C++.
Item {
    id: root
    property int errorType: ViewState.DefaultError
    property string title: "加载失败"
    signal retry()
    signal login()

    anchors.fill: parent

    ViewStateWidget {
        visible: root.errorType !== ViewState.UnauthorizedError
        image: root.errorType === ViewState.EmptyError ? "qrc:/assets/images/暂无数据.svg"
                                                        : "qrc:/assets/images/网络异常.svg"
        title: root.title
        buttonText: "重试"
        onAction: root.retry()
    }
    ViewStateUnAuthWidget {
        visible: root.errorType === ViewState.UnauthorizedError
        onLogin: root.login()
    }
}
