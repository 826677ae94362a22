import QtQuick
import Kestrelmed

// A round check box that keeps no state: the owner sets `selected` on every change and
// hears the wished value through toggled.
Item {
    id: root
    property bool selected: false
    property string label: ""
    property real margin: 0
    signal toggled(bool value)

    implicitWidth: row.implicitWidth + 2 * root.margin
    implicitHeight: row.implicitHeight + 2 * root.margin

    Row {
        id: row
        x: root.margin
        y: root.margin
        spacing: 8
        Image {
            objectName: "checkImage"
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 48
            sourceSize.height: 48
            source: root.selected ? "qrc:/assets/images/icon_checked.svg"
                                  : "qrc:/assets/images/icon_check_round.svg"
        }
        Text {
            visible: root.label !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            color: ThemeModel.textColor
            font.pixelSize: 13
        }
    }
    TapHandler {
        enabled: root.enabled
        onTapped: root.toggled(!root.selected)
    }
}
