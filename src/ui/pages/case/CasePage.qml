pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// The case tab: the two handling types and the organisation chip on top; under mediation
// the five status tabs, each holding its list. A list loads the first time its tab is shown
// and loads page 1 again whenever it is shown again.
Page {
    id: root
    objectName: "casePage"
    property TabModel tabModel: null
    property int handleType: CaseStatus.ExternalMediate
    property int currentTab: 0
    property string searchText: ""
    readonly property bool reviewTab: root.currentTab === root.tabLabels.length - 1
    readonly property var tabLabels: ["待接单", "调解中", "已完成", "已回收", "提交更新"]
    // Tabs whose list has been made.
    property var visited: [true, false, false, false, false]

    background: Rectangle { color: ThemeModel.fieldLineColor }

    function selectTab(index) {
        if (index < 0 || index >= root.tabLabels.length) return;
        const wasVisited = root.visited[index];
        if (!wasVisited) {
            const v = root.visited.slice();
            v[index] = true;
            root.visited = v;
        }
        const changed = index !== root.currentTab;
        root.currentTab = index;
        if (changed) root.clearSearch();
        if (wasVisited) root.reloadList(index);
    }
    // Empties the search, text typed but not submitted included.
    function clearSearch() {
        root.searchText = "";
        searchBox.clear();
    }
    // The same text submitted again searches again.
    function submitSearch(text) {
        if (text === root.searchText) reviewList.listModel.keywordReload();
        else root.searchText = text;
    }
    // The list page of a status tab, once made.
    function findList(index) {
        const lists = [list0, list1, list2, list3];
        return index >= 0 && index < lists.length ? lists[index] : null;
    }
    function reloadList(index) {
        const list = root.findList(index);
        // (The review tab asks again by itself when shown: its model's active.)
        if (list) list.listModel.reload();
    }
    // The home page's jump, consumed once.
    function applyJump() {
        if (!root.tabModel) return;
        const index = root.tabModel.takeInitCaseTab();
        if (index >= 0) {
            root.handleType = CaseStatus.ExternalMediate;
            root.selectTab(index);
        }
    }
    function goNextPage(status) {
        if (status === CaseStatus.Pending) root.selectTab(1);
        else if (status === CaseStatus.Doing) root.selectTab(2);
    }
    function openPreview(args) {
        const view = root.StackView.view as AppNavigator;
        if (view) view.pushNamed("bigImagePreview", args);
    }
    // The case opened from the list of `status`; a case given back there reloads that list.
    property ExternalMediationDetailPage openedDetail: null
    function openDetail(info, status) {
        const view = root.StackView.view as AppNavigator;
        if (!view) return;
        const page = view.pushNamed("externalMediationDetail", info) as ExternalMediationDetailPage;
        if (!page) return;
        page.fromStatus = status;
        root.openedDetail = page;
    }
    Connections {
        target: root.openedDetail
        function onGivenUp() {
            root.reloadList(root.openedDetail.fromStatus === CaseStatus.Doing ? 1 : 2);
        }
    }

    Component.onCompleted: root.applyJump()
    Connections {
        target: root.tabModel
        function onPageChanged(index) {
            if (index !== 1) return;
            const before = root.currentTab;
            root.applyJump();
            if (root.currentTab === before && root.handleType === CaseStatus.ExternalMediate)
                root.reloadList(root.currentTab);
        }
    }
    // The lists follow the organisation themselves (their rows go with it at once).
    Connections {
        target: CompanySelectModel
        function onSelectedCompanyChanged() {
            if (CompanySelectModel.hasSelection && CompanySelectModel.selected.isPeopleMediation)
                root.handleType = CaseStatus.ExternalMediate;
        }
    }

    // Nothing to show without an organisation.
    StateView {
        objectName: "caseDesk"
        anchors.fill: parent
        showEmpty: !CompanySelectModel.hasSelection
        emptyMessage: "未查询到机构信息"
        emptyActionText: "刷新"
        onRetry: CompanySelectModel.loadData()

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: appBar
                Layout.fillWidth: true
                Layout.preferredHeight: root.handleType === CaseStatus.ExternalMediate ? 120 : 70
                color: ThemeModel.surfaceColor

                Row {
                    id: titles
                    x: 24
                    y: 16
                    spacing: 16
                    Repeater {
                        model: [CaseStatus.ExternalMediate, CaseStatus.Repayment]
                        delegate: Row {
                            id: titleEntry
                            required property int modelData
                            required property int index
                            spacing: 16
                            Rectangle {
                                visible: titleEntry.index > 0
                                width: 1
                                height: 16
                                anchors.verticalCenter: parent.verticalCenter
                                color: ThemeModel.borderColor
                            }
                            Column {
                                objectName: "handleTitle" + titleEntry.index
                                spacing: 2
                                readonly property bool selected: root.handleType === titleEntry.modelData
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: titleEntry.index === 0 ? "调解" : "还款"
                                    color: parent.selected ? ThemeModel.strongTextColor : ThemeModel.greyColor
                                    font.pixelSize: 17
                                    font.bold: parent.selected
                                }
                                SemicircleWidget {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    direction: SemicircleWidget.Top
                                    color: parent.selected ? ThemeModel.themeColor : "transparent"
                                    radius: 8
                                }
                                TapHandler { onTapped: root.handleType = titleEntry.modelData }
                            }
                        }
                    }
                }

                CompanyChip {
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    y: 20
                    maxTextWidth: 260
                }

                Item {
                    visible: root.handleType === CaseStatus.ExternalMediate
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                              leftMargin: 24; rightMargin: 24 }
                    height: 50

                    Row {
                        id: statusTabs
                        objectName: "statusTabs"
                        height: parent.height
                        spacing: 28
                        Repeater {
                            model: root.tabLabels
                            delegate: Item {
                                id: tab
                                required property string modelData
                                required property int index
                                readonly property bool selected: root.currentTab === tab.index
                                objectName: "statusTab" + tab.index
                                width: label.implicitWidth
                                height: statusTabs.height
                                Text {
                                    id: label
                                    anchors.centerIn: parent
                                    text: tab.modelData
                                    color: tab.selected ? ThemeModel.themeColor : ThemeModel.greyColor
                                    font.pixelSize: 15
                                    font.bold: tab.selected
                                }
                                Rectangle {
                                    visible: tab.selected
                                    anchors.bottom: parent.bottom
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 24
                                    height: 3
                                    radius: 1.5
                                    color: ThemeModel.themeColor
                                }
                                TapHandler { onTapped: root.selectTab(tab.index) }
                            }
                        }
                    }

                    CaseSearchWidget {
                        id: searchBox
                        objectName: "caseSearch"
                        visible: root.reviewTab
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.searchText
                        onSubmitted: text => root.submitSearch(text)
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                StackLayout {
                    anchors.fill: parent
                    visible: root.handleType === CaseStatus.ExternalMediate
                    currentIndex: root.currentTab
                    ExternalMediateListPage {
                        id: list0
                        status: CaseStatus.Pending
                        shown: root.visited[0]
                        onGoNextPage: status => root.goNextPage(status)
                    }
                    ExternalMediateListPage {
                        id: list1
                        status: CaseStatus.Doing
                        shown: root.visited[1]
                        onGoNextPage: status => root.goNextPage(status)
                        onDetailRequested: info => root.openDetail(info, CaseStatus.Doing)
                    }
                    ExternalMediateListPage {
                        id: list2
                        status: CaseStatus.Completed
                        shown: root.visited[2]
                        onDetailRequested: info => root.openDetail(info, CaseStatus.Completed)
                    }
                    ExternalMediateListPage {
                        id: list3
                        status: CaseStatus.Reclaimed
                        shown: root.visited[3]
                    }
                    CaseReviewListPage {
                        id: reviewList
                        shown: root.visited[4]
                        current: root.reviewTab
                        keyword: root.searchText
                        onClearSearch: root.clearSearch()
                    }
                }

                RepaymentListPage {
                    id: repayments
                    anchors.fill: parent
                    visible: root.handleType === CaseStatus.Repayment
                    shown: root.handleType === CaseStatus.Repayment
                    onPreviewRequested: args => root.openPreview(args)
                }

                // Where the certification prompt lies over the desk.
                Item {
                    id: certificationPromptSlot
                    objectName: "certificationPromptSlot"
                    anchors.fill: parent
                }
            }
        }
    }
}
