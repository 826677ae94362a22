pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "信息编辑": hiding members' numbers, the organisation's values, and the short name, service
// areas and description edited one at a time.
Rectangle {
    id: root
    objectName: "companyInfoEditPage"
    property company company
    property alias infoModel: infoModel

    color: ThemeModel.fieldLineColor

    CompanyInfoModel { id: infoModel }
    Component.onCompleted: infoModel.setCompany(root.company)

    TextInputAction {
        id: nickNameInput
        title: "机构简称"
        hint: "请输入机构简称"
        content: infoModel.company.nickName
        maxLength: infoModel.nickNameLimit
        onEntered: text => infoModel.editNickName(text)
    }
    TextInputAction {
        id: descriptionInput
        title: "机构简介"
        hint: "请输入机构简介"
        content: infoModel.company.companyDescription
        maxLength: 200
        onEntered: text => infoModel.editDescription(text)
    }
    AddressSelectDialog {
        id: areaSelector
        onDone: areas => { if (areas) infoModel.editServiceAreas(areas) }
    }

    // A card's label over a value; tappable ones carry an arrow.
    component ValueCard: CardWidget {
        id: card
        property string heading: ""
        property string value: ""
        property string valueName: ""
        signal tapped()
        Item {
            width: parent.width
            height: Math.max(valueColumn.implicitHeight, 24)
            Column {
                id: valueColumn
                anchors { left: parent.left; right: arrow.left; rightMargin: 8 }
                spacing: 8
                Text {
                    text: card.heading
                    color: ThemeModel.strongTextColor
                    font.pixelSize: 15
                    font.bold: true
                }
                Text {
                    objectName: card.valueName
                    width: parent.width
                    text: card.value
                    color: ThemeModel.textColor
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
            }
            Image {
                id: arrow
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 16; height: 16
                sourceSize.width: 32; sourceSize.height: 32
                source: "qrc:/assets/images/icon_arrow_right.svg"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: card.tapped()
            }
        }
    }
    component RowsCard: CardWidget {
        id: rowsCard
        property var rows: []
        // The row that opens an editor (-1 none).
        property int tappableRow: -1
        signal rowTapped()
        Column {
            id: rowsColumn
            width: parent.width
            spacing: 12
            Repeater {
                model: rowsCard.rows
                delegate: Item {
                    id: line
                    required property var modelData
                    required property int index
                    width: rowsColumn.width
                    height: lineText.implicitHeight
                    Text {
                        id: lineText
                        objectName: "settingsRow"
                        anchors { left: parent.left; right: lineArrow.left }
                        text: line.modelData.label + line.modelData.value
                        color: ThemeModel.textColor
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                    Image {
                        id: lineArrow
                        visible: line.index === rowsCard.tappableRow
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: visible ? 16 : 0; height: 16
                        sourceSize.width: 32; sourceSize.height: 32
                        source: "qrc:/assets/images/icon_arrow_right.svg"
                    }
                    MouseArea {
                        objectName: "nickNameRow"
                        anchors.fill: parent
                        enabled: line.index === rowsCard.tappableRow
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: rowsCard.rowTapped()
                    }
                }
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            width: parent.width
            CardWidget {
                Item {
                    width: parent.width
                    height: 32
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "隐藏成员手机号码"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                    Switch {
                        id: hideSwitch
                        objectName: "hideMobileSwitch"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        checked: infoModel.hidesMobile
                        enabled: !infoModel.actionRunning
                        onToggled: infoModel.hidePhoneChange(checked)
                        // After the change, or its failure, it shows what the platform holds.
                        Connections {
                            target: infoModel
                            function onCompanyChanged() { hideSwitch.checked = infoModel.hidesMobile }
                        }
                    }
                }
            }
            RowsCard {
                objectName: "mainRowsCard"
                rows: infoModel.mainRows
                tappableRow: 2
                onRowTapped: nickNameInput.open()
            }
            RowsCard {
                objectName: "adminRowsCard"
                rows: infoModel.adminRows
            }
            ValueCard {
                objectName: "areasCard"
                heading: "服务区域"
                value: infoModel.company.serviceAreasName
                valueName: "areasValue"
                onTapped: areaSelector.showAddressSelectDialog({ selectedAreaIds: infoModel.serviceAreaIds })
            }
            ValueCard {
                objectName: "descriptionCard"
                heading: "机构简介"
                value: infoModel.company.companyDescription
                valueName: "descriptionValue"
                onTapped: descriptionInput.open()
            }
        }
    }
}
