pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// The home tab: the selected organisation's figures, the allowance and the latest notices,
// the cases by status (a tap opens the case tab there). The figures follow the organisation
// and reload whenever the tab is shown again or pulled.
Page {
    id: root
    objectName: "homePage"
    property TabModel tabModel: null
    property alias homeModel: homeModel
    readonly property bool hasOrganisations: CompanySelectModel.count > 0

    background: Rectangle { color: ThemeModel.fieldLineColor }

    HomeModel { id: homeModel }

    Connections {
        target: root.tabModel
        function onPageChanged(index) {
            if (index === 0) homeModel.initData();
        }
    }
    Connections {
        target: homeModel
        function onUpdateOffered(info) {
            updateDialog.info = info;
            updateDialog.open();
        }
    }
    UpdateDialog { id: updateDialog }

    function openNews() {
        const view = root.StackView.view as AppNavigator;
        if (view) view.pushNamed("newsList");
    }
    function chipClicked() {
        // Without an organisation the address book is where one is found or joined.
        if (!root.hasOrganisations && root.tabModel) root.tabModel.selectTab(2);
    }

    StateView {
        anchors.fill: parent
        model: homeModel
        onModelReady: {
            CompanySelectModel.loadData();
            homeModel.initData();
            homeModel.startVersionCheck();
        }
        onRetry: homeModel.initData()

        Rectangle {
            id: topBar
            width: parent.width
            height: 70
            color: ThemeModel.surfaceColor
            AppBarTitle {
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                title: "首页"
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 20
                Text {
                    objectName: "newsLink"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "热门资讯"
                    color: newsHover.hovered ? ThemeModel.themeColor : ThemeModel.textColor
                    font.pixelSize: 14
                    HoverHandler { id: newsHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: root.openNews() }
                }
                CompanyChip {
                    anchors.verticalCenter: parent.verticalCenter
                    maxTextWidth: 260
                    opensMenu: root.hasOrganisations
                    onClicked: root.chipClicked()
                }
            }
        }

        Flickable {
            id: scroll
            objectName: "homeScroll"
            anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            contentHeight: content.implicitHeight + 40
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            RefreshAttachment {
                view: scroll
                pullModel: homeModel
                onPulled: CompanySelectModel.loadData()
            }

            ColumnLayout {
                id: content
                x: 20
                y: 20
                width: scroll.width - 40
                spacing: 20

                MediationAchievementsWidget {
                    Layout.fillWidth: true
                    model: homeModel
                }
                RowLayout {
                    visible: root.hasOrganisations
                    Layout.fillWidth: true
                    Layout.preferredHeight: 230
                    spacing: 20
                    HomeEarningsCard {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                        model: homeModel
                    }
                    HomeNoticesCard {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                        model: homeModel
                        onDetailsRequested: if (root.tabModel) root.tabModel.selectTab(3)
                    }
                }
                MediationCaseStatWidget {
                    objectName: "caseStats"
                    Layout.fillWidth: true
                    model: homeModel
                    onStatusChosen: status => { if (root.tabModel) root.tabModel.showCasePage(status) }
                }
            }
        }
    }
}
