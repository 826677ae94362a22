pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "查询": the members of the user's organisations whose name matches, grouped by organisation.
Rectangle {
    id: root
    objectName: "addressListSearchPage"
    property alias searchModel: searchModel

    color: ThemeModel.fieldLineColor

    AddressListSearchModel { id: searchModel }

    RightPanel {
        id: memberPanel
        title: "成员主页"
        component: Component { MemberInfoPage {} }
        // A member who left or was removed is no longer in the results.
        onClosed: result => { if (result === true) searchModel.refresh() }
    }

    MouseArea { anchors.fill: parent; onClicked: root.forceActiveFocus() }

    MyAppBar {
        id: appBar
        width: root.width
        title: "查询"
    }

    Rectangle {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom
                  margins: 20 }
        radius: 8
        color: ThemeModel.surfaceColor
        clip: true

        CommonSearchView {
            id: searchBox
            objectName: "memberSearch"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            hint: "查询"
            onSubmitted: text => searchModel.search(text)
        }
        StateView {
            anchors { left: parent.left; right: parent.right; top: searchBox.bottom
                      bottom: parent.bottom; margins: 16 }
            model: searchModel
            searching: true
            onModelReady: searchModel.search("")
            onRetry: searchModel.refresh()
            ListView {
                id: groups
                objectName: "memberGroups"
                anchors.fill: parent
                model: searchModel.list
                clip: true
                spacing: 16
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {}
                RefreshAttachment {
                    view: groups
                    listModel: searchModel
                }
                delegate: Column {
                    id: group
                    required property addressListItem item
                    readonly property int columns: Math.max(1, Math.floor(width / 270))
                    readonly property real cellWidth: (width - 20 * (columns - 1)) / columns
                    width: ListView.view ? ListView.view.width : 0
                    spacing: 10
                    Text {
                        text: group.item.companyName
                        color: ThemeModel.greyColor
                        font.pixelSize: 13
                    }
                    HDivider {}
                    Grid {
                        columns: group.columns
                        columnSpacing: 20
                        rowSpacing: 20
                        Repeater {
                            model: group.item.members
                            delegate: Rectangle {
                                id: cell
                                required property var modelData
                                objectName: "memberCell"
                                width: group.cellWidth
                                height: 78 * group.cellWidth / Math.max(1, (group.width - 20) / group.columns)
                                radius: 6
                                color: cellTap.pressed ? ThemeModel.hoverLightColor : ThemeModel.backgroundColor
                                MemberAvatar {
                                    id: avatar
                                    anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                                    address: cell.modelData.headImgUrl
                                    maskColor: cell.color
                                }
                                Text {
                                    anchors { left: avatar.right; leftMargin: 10; right: parent.right; rightMargin: 10
                                              verticalCenter: parent.verticalCenter }
                                    text: cell.modelData.employeeName
                                    color: ThemeModel.strongTextColor
                                    font.pixelSize: 14
                                    elide: Text.ElideRight
                                }
                                TapHandler {
                                    id: cellTap
                                    onTapped: memberPanel.open({ member: cell.modelData })
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
