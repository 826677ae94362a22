import QtQuick
import Kestrelmed

// The error page for a failed load; the retry button reloads.
Item {
    id: root
    property string errorType: "defaultError"
    signal retry()
    signal login()

    anchors.fill: parent

    ViewStateWidget {
        visible: root.errorType !== "unauthorizedError"
        image: root.errorType === "emptyError" ? "qrc:/assets/images/暂无数据.svg"
                                                       : "qrc:/assets/images/网络异常.svg"
        title: root.errorType === "networkTimeOutError" ? "网络异常"
             : root.errorType === "emptyError" ? "暂无数据" : "加载失败"
        buttonText: "重试"
        onAction: root.retry()
    }
    ViewStateUnAuthWidget {
        visible: root.errorType === "unauthorizedError"
        onLogin: root.login()
    }
}
