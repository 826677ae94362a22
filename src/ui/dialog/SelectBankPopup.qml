pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The card choice of a withdrawal: a card, true for "添加银行卡", nothing for "取消".
Popup {
    id: root
    signal finished(var result)

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(480, Overlay.overlay ? Overlay.overlay.width - 40 : 480)
    height: Math.min(600, column.implicitHeight)
    padding: 0
    clip: true
    background: Rectangle { color: ThemeModel.surfaceColor; radius: 10 }
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }

    function closeWith(result) { root.close(); root.finished(result) }

    SelectBankModel {
        id: cards
        onFailed: root.close()
    }
    Component.onCompleted: cards.load()

    // The popup's only child, not its contentItem.
    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            width: root.width
            Item {
                visible: !cards.loaded
                width: parent.width
                height: 120
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 84; height: 84
                    running: !cards.loaded
                }
            }
            Repeater {
                model: cards.cards
                delegate: RippleWidget {
                    id: entry
                    required property bankCardInfo modelData
                    required property int index
                    objectName: "bankChoice" + entry.index
                    width: column.width
                    height: 68
                    color: ThemeModel.surfaceColor
                    onTapped: root.closeWith(entry.modelData)
                    Image {
                        id: icon
                        anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                        width: 32; height: 32
                        sourceSize.width: 64; sourceSize.height: 64
                        source: "qrc:/" + entry.modelData.typeIcon
                    }
                    Column {
                        anchors { left: icon.right; leftMargin: 12; right: parent.right; rightMargin: 20
                                  verticalCenter: parent.verticalCenter }
                        spacing: 4
                        Text {
                            width: parent.width
                            text: entry.modelData.itemTitle
                            color: ThemeModel.strongTextColor
                            font.pixelSize: 15
                            elide: Text.ElideRight
                        }
                        Text {
                            width: parent.width
                            text: entry.modelData.typeLine
                            color: ThemeModel.secondaryTextColor
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                    }
                    HDivider { anchors.bottom: parent.bottom; margin: 20 }
                }
            }
            Rectangle { visible: cards.loaded; width: parent.width; height: 8; color: ThemeModel.fieldLineColor }
            RippleWidget {
                objectName: "bankChoiceAdd"
                visible: cards.loaded
                width: column.width
                height: 52
                color: ThemeModel.surfaceColor
                onTapped: root.closeWith(true)
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22; height: 22
                        sourceSize.width: 44; sourceSize.height: 44
                        source: "qrc:/assets/images/icon_add_btn.svg"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "添加银行卡"
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                }
            }
            Rectangle { visible: cards.loaded; width: parent.width; height: 8; color: ThemeModel.fieldLineColor }
            RippleWidget {
                objectName: "bankChoiceCancel"
                visible: cards.loaded
                width: column.width
                height: 52
                color: ThemeModel.surfaceColor
                onTapped: root.close()
                Text {
                    anchors.centerIn: parent
                    text: "取消"
                    color: ThemeModel.themeColor
                    font.pixelSize: 15
                }
            }
        }
    }
}
