import QtQuick
import Kestrelmed

// A read-only label–value row; the value is the text, or contentWidget when given.
Item {
    id: root
    property string title: ""
    property string content: ""
    property Component contentWidget: null
    property color titleColor: ThemeModel.secondaryTextColor
    property color contentColor: ThemeModel.strongTextColor
    property bool small: false
    property bool expand: true
    property real padding: 8
    property real minHeight: small ? 28 : 36
    readonly property int fontSize: small ? 12 : 13

    width: parent ? parent.width : 0
    implicitHeight: Math.max(minHeight, Math.max(titleText.implicitHeight,
                             valueText.visible ? valueText.implicitHeight : valueLoader.implicitHeight)
                             + 2 * padding)

    Text {
        id: titleText
        anchors { left: parent.left; top: parent.top; topMargin: root.padding }
        width: Math.min(implicitWidth, root.width * 0.4)
        text: root.title
        color: root.titleColor
        font.pixelSize: root.fontSize
    }
    Text {
        id: valueText
        objectName: "cellContent"
        visible: root.contentWidget === null
        anchors { left: titleText.right; leftMargin: 12; right: parent.right; top: parent.top
                  topMargin: root.padding }
        text: root.content
        color: root.contentColor
        font.pixelSize: root.fontSize
        wrapMode: root.expand ? Text.Wrap : Text.NoWrap
        elide: root.expand ? Text.ElideNone : Text.ElideRight
        horizontalAlignment: Text.AlignRight
    }
    Loader {
        id: valueLoader
        anchors { right: parent.right; top: parent.top; topMargin: root.padding }
        active: root.contentWidget !== null
        sourceComponent: root.contentWidget
    }
}
