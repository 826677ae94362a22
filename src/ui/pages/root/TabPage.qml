pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// The root frame: the navigation column and the five tab navigators, each keeping its
// own page stack while the user switches tabs.
Page {
    id: root
    objectName: "tabPage"
    property alias tabModel: tabModel
    property bool hasNewMessage: JPushModel.hasNewMessage
    // Tests that bring no socket server turn this off.
    property bool connectSocket: true
    readonly property var tabs: [
        { label: "首页", icon: "icon_tab_home" },
        { label: "案件", icon: "icon_tab_case" },
        { label: "通讯录", icon: "icon_tab_address" },
        { label: "消息", icon: "icon_tab_news" },
        { label: "我的", icon: "icon_tab_mine" },
    ]
    // The five pages, made once and kept for the frame's life.
    property list<Component> tabPages: [
        Component { HomePage { tabModel: root.tabModel } },
        Component { CasePage { tabModel: root.tabModel } },
        Component { AddressBookPage { tabModel: root.tabModel } },
        Component { MessagePage {} },
        Component { MinePage { tabModel: root.tabModel } }
    ]

    function changeSelectPage(index) { tabModel.selectTab(index) }
    function navigator(index) { return navigators.itemAt(index) }

    TabModel { id: tabModel }

    SessionController {
        id: session
        objectName: "session"
        tabModel: tabModel
        onTokenFailAlertRequested: (title, text, button) => {
            tokenAlert.title = title;
            tokenAlert.content = text;
            tokenAlert.confirm = button;
            tokenAlert.ask();
        }
    }
    ConfirmAction {
        id: tokenAlert
        dismissible: false
        onConfirmed: session.alertClosed()
    }
    Component.onCompleted: session.start(root.connectSocket)

    background: Rectangle { color: ThemeModel.backgroundColor }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 96
            color: ThemeModel.surfaceColor

            Flickable {
                anchors.fill: parent
                contentHeight: column.implicitHeight + 24
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: column
                    width: parent.width
                    topPadding: 20
                    spacing: 8

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: "qrc:/assets/images/login_logo.png"
                        width: 48; height: 48
                        sourceSize.width: 96
                        sourceSize.height: 96
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: BuildConfig.appTitle
                        font.pixelSize: 13
                        font.bold: true
                        color: ThemeModel.textColor
                    }
                    Item { width: 1; height: 12 }

                    Repeater {
                        model: root.tabs
                        delegate: Rectangle {
                            id: entry
                            required property var modelData
                            required property int index
                            objectName: "tabEntry" + index
                            width: column.width
                            height: 72
                            color: tabModel.selectedIndex === index ? ThemeModel.selectedEntryColor
                                 : entryMouse.containsMouse ? ThemeModel.hoverLightColor : "transparent"

                            Column {
                                anchors.centerIn: parent
                                spacing: 6
                                Item {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 26; height: 26
                                    Image {
                                        anchors.fill: parent
                                        source: "qrc:/assets/images/" + entry.modelData.icon + ".svg"
                                        sourceSize.width: 52
                                        sourceSize.height: 52
                                    }
                                    Rectangle {
                                        objectName: "unreadDot"
                                        visible: entry.index === 3 && root.hasNewMessage
                                        width: 8; height: 8; radius: 4
                                        color: ThemeModel.themeColor
                                        anchors.right: parent.right
                                        anchors.top: parent.top
                                        anchors.rightMargin: -3
                                        anchors.topMargin: -2
                                    }
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: entry.modelData.label
                                    font.pixelSize: 13
                                    color: tabModel.selectedIndex === entry.index ? ThemeModel.themeColor
                                                                                  : ThemeModel.textColor
                                }
                            }
                            MouseArea {
                                id: entryMouse
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.changeSelectPage(entry.index)
                            }
                        }
                    }
                }
            }
        }

        StackLayout {
            id: stack
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabModel.selectedIndex

            Repeater {
                id: navigators
                model: 5
                delegate: TabNavigator {
                    objectName: "tabNavigator" + index
                    tabPage: root.tabPages[index]
                }
            }
        }
    }
}
