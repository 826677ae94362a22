import QtQuick
import Kestrelmed

ViewStateWidget {
    image: "qrc:/assets/images/未搜索到相关内容.svg"
    title: "无查询结果"
}
