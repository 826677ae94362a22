import QtQuick
import QtQuick.Controls
import Kestrelmed

// The text button. Disabled: the disabled colours. Outlined: a border in borderColor (the
// theme colour unless given) and, unless given, text in that colour.
AbstractButton {
    id: root
    property int fontSize: 14
    property color textColor: outlined ? borderColor : ThemeModel.surfaceColor
    property color disabledTextColor: ThemeModel.infoTintColor
    property color borderColor: ThemeModel.themeColor
    property color backgroundColor: outlined ? ThemeModel.surfaceColor : ThemeModel.themeColor
    property color disabledBackgroundColor: ThemeModel.themeColor
    property real radius: 4
    property real borderWidth: 1
    property bool outlined: false
    property bool loading: false

    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 36
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true

    // The label is the content item itself: an id inside a deferred contentItem would make
    // its creation immediate. While loading, the text keeps its place but is not drawn.
    contentItem: Text {
        text: root.text
        font.pixelSize: root.fontSize
        // Long texts (the count-down in a narrow button) shrink rather than overflow.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.loading ? "transparent" : root.enabled ? root.textColor : root.disabledTextColor
        ButtonProgressIndicator {
            anchors.centerIn: parent
            visible: root.loading
            color: root.enabled ? root.textColor : root.disabledTextColor
        }
    }
    background: Rectangle {
        radius: root.radius
        color: root.enabled ? root.backgroundColor : root.disabledBackgroundColor
        border.width: root.outlined ? root.borderWidth : 0
        border.color: root.borderColor
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            color: Qt.rgba(root.textColor.r, root.textColor.g, root.textColor.b, 0.12)
            visible: root.down
        }
    }
}
