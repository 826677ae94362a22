pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// "热门资讯": the recommended items and the announcements in two tabs on the left, the chosen
// item on the right.
Rectangle {
    id: root
    objectName: "newsListPage"
    property int currentTab: 0
    readonly property var tabLabels: ["推荐", "公告"]

    color: ThemeModel.fieldLineColor

    function selectTab(index) { root.currentTab = index }
    function openPreview(args) {
        const view = root.StackView.view as AppNavigator;
        if (view && args.urls) view.pushNamed("bigImagePreview", args);
    }

    MyAppBar {
        id: appBar
        width: root.width
        title: "热门资讯"
    }

    RowLayout {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom
                  margins: 20 }
        spacing: 20

        Rectangle {
            Layout.preferredWidth: 375
            Layout.fillHeight: true
            radius: 8
            color: ThemeModel.surfaceColor
            clip: true

            Row {
                id: tabBar
                x: 16
                height: 52
                spacing: 28
                Repeater {
                    model: root.tabLabels
                    delegate: Item {
                        id: tab
                        required property string modelData
                        required property int index
                        readonly property bool selected: root.currentTab === tab.index
                        objectName: "newsTab" + tab.index
                        width: label.implicitWidth
                        height: tabBar.height
                        Text {
                            id: label
                            anchors.centerIn: parent
                            text: tab.modelData
                            color: tab.selected ? "#F51B1B" : ThemeModel.greyColor
                            font.pixelSize: 16
                            font.bold: tab.selected
                        }
                        Rectangle {
                            visible: tab.selected
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 22; height: 3; radius: 1.5
                            color: "#F51B1B"
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: root.selectTab(tab.index) }
                    }
                }
            }
            Rectangle {
                anchors.top: tabBar.bottom
                width: parent.width; height: 1
                color: ThemeModel.dividerColor
            }

            StackLayout {
                anchors { top: tabBar.bottom; topMargin: 1; left: parent.left; right: parent.right
                          bottom: parent.bottom }
                currentIndex: root.currentTab
                InformationList {
                    objectName: "recommendList"
                    informationType: InformationType.Recommend
                    shown: root.currentTab === 0
                    onChosen: item => detail.setInfo(item)
                    onCoverPreviewRequested: args => root.openPreview(args)
                }
                // Loads when first shown (its model's active).
                InformationList {
                    objectName: "noticeList"
                    informationType: InformationType.Notice
                    shown: root.currentTab === 1
                    onChosen: item => detail.setInfo(item)
                    onCoverPreviewRequested: args => root.openPreview(args)
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 8
            color: ThemeModel.surfaceColor
            clip: true
            NewsDetailPage {
                id: detail
                anchors.fill: parent
            }
        }
    }
}
