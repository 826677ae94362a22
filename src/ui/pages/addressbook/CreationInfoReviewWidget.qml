pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The pending request, read-only: "等待审核" over what was sent.
Flickable {
    id: root
    objectName: "creationInfoReviewWidget"
    required property CompanyCreateModel createModel
    // Columns of the value grids: one per 260 of width, at least one, 20 apart.
    readonly property int columns: Math.max(1, Math.floor(column.width / 260))
    readonly property real cellWidth: (column.width - 20 * columns - 20) / columns

    contentHeight: column.height + 32
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    component Heading: Text {
        color: ThemeModel.strongTextColor
        font.pixelSize: 16
        font.bold: true
    }
    component Values: Grid {
        id: values
        property var rows: []
        columns: root.columns
        columnSpacing: 20
        Repeater {
            model: values.rows
            delegate: Text {
                required property var modelData
                width: root.cellWidth
                // Long names and numbers wrap rather than lose their end.
                height: Math.max(40, implicitHeight + 16)
                verticalAlignment: Text.AlignVCenter
                text: modelData.label + modelData.value
                color: ThemeModel.textColor
                font.pixelSize: 14
                wrapMode: Text.WrapAnywhere
            }
        }
    }

    Column {
        id: column
        x: 20
        y: 16
        width: root.width - 40
        spacing: 12
        Row {
            spacing: 10
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 28; height: 28
                sourceSize.width: 56; sourceSize.height: 56
                source: "qrc:/assets/images/icon_clock.svg"
            }
            Text {
                objectName: "pendingTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: "等待审核"
                color: ThemeModel.themeColor
                font.pixelSize: 18
                font.bold: true
            }
        }
        HDivider {}
        Heading { text: "主体信息" }
        Values { objectName: "summaryMain"; rows: root.createModel.summaryMain }
        Heading { text: "超级管理员信息" }
        Values { objectName: "summaryAdmin"; rows: root.createModel.summaryAdmin }
        Heading { text: "服务区域" }
        Text {
            objectName: "summaryAreas"
            width: column.width
            text: root.createModel.summaryAreas
            color: ThemeModel.textColor
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
    }
}
