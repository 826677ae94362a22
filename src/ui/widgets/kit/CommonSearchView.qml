import QtQuick
import Kestrelmed
import QtQuick.Controls

// A search box 34 high on 0xFFF7F7F7; submitting emits submitted with the text.
Rectangle {
    id: root
    property string hint: "请输入搜索内容"
    property alias text: field.text
    signal submitted(string text)

    implicitWidth: 240
    implicitHeight: 34
    radius: 17
    color: ThemeModel.hoverLightColor

    Image {
        id: icon
        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: 24; height: 24
        sourceSize.width: 48
        sourceSize.height: 48
        source: "qrc:/assets/images/icon_search.svg"
    }
    TextField {
        id: field
        objectName: "searchField"
        anchors { left: icon.right; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: 4; rightMargin: 12 }
        leftPadding: 0
        placeholderText: root.hint
        placeholderTextColor: ThemeModel.placeholderColor
        color: ThemeModel.strongTextColor
        font.pixelSize: 14
        selectByMouse: true
        background: null
        onAccepted: root.submitted(text)
    }
}
