import QtQuick
import QtQuick.Shapes
import Kestrelmed

// The selected organisation in an outlined rounded box; a tap opens the organisation menu.
// Pages that send users without an organisation elsewhere turn opensMenu off for them and
// react to clicked().
Rectangle {
    id: root
    property var model: CompanySelectModel
    property bool opensMenu: true
    property color arrowColor: ThemeModel.themeColor
    property real maxTextWidth: 220
    readonly property string text: root.model.selectedName !== "" ? root.model.selectedName : "请先加入机构"
    signal clicked()

    objectName: "companyChip"
    implicitWidth: label.implicitWidth + arrow.width + 24 + 4
    implicitHeight: 30
    radius: height / 2
    color: "transparent"
    border.color: ThemeModel.borderColor
    border.width: 1

    Text {
        id: label
        objectName: "companyChipText"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.maxTextWidth)
        text: root.text
        elide: Text.ElideRight
        color: ThemeModel.textColor
        font.pixelSize: 14
    }

    Shape {
        id: arrow
        anchors.left: label.right
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        ShapePath {
            strokeColor: root.arrowColor
            strokeWidth: 1.6
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 4; startY: 2
            PathLine { x: 9; y: 6 }
            PathLine { x: 4; y: 10 }
        }
    }

    TapHandler {
        onTapped: {
            root.clicked()
            if (root.opensMenu)
                menu.show()
        }
    }

    CompanySelectDialog {
        id: menu
        objectName: "companyMenu"
        model: root.model
    }
}
