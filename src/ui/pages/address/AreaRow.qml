import QtQuick
import Kestrelmed

// One row of the area tree: indented by depth, the arrow when the area has sub-areas, the
// tick box (multi-select) and the name. A tap outside the name and the box opens or closes.
Rectangle {
    id: root
    required property int index
    required property string name
    required property int depth
    required property bool hasNodes
    required property bool expanded
    required property bool ticked
    property bool single: false
    signal expandToggled(int row)
    signal tickToggled(int row)
    signal nameTapped(int row)

    implicitHeight: 44
    color: background.containsMouse ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor

    MouseArea {
        id: background
        objectName: "rowBackground"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.expandToggled(root.index)
    }
    Row {
        objectName: "rowContent"
        x: 14 + 20 * root.depth
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            Image {
                objectName: "rowArrow"
                anchors.fill: parent
                visible: root.hasNodes
                sourceSize.width: 32
                sourceSize.height: 32
                source: root.expanded ? "qrc:/assets/images/icon_arrow_down.svg"
                                      : "qrc:/assets/images/icon_arrow_right.svg"
            }
        }
        AreaCheckBox {
            objectName: "rowBox"
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.single
            checked: root.ticked
            onToggled: root.tickToggled(root.index)
        }
        Text {
            objectName: "rowName"
            anchors.verticalCenter: parent.verticalCenter
            text: root.name
            color: ThemeModel.strongTextColor
            font.pixelSize: 14
            MouseArea {
                anchors.fill: parent
                onClicked: root.nameTapped(root.index)
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: ThemeModel.fieldLineColor
    }
}
