import QtQuick
import Kestrelmed

ViewStateWidget {
    property url emptyImage: "qrc:/assets/images/暂无数据.svg"
    property string message: "暂无数据"
    image: emptyImage
    title: message
}
