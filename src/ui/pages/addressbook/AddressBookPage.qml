pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The address book tab: joining, creating, the application history and the user's
// organisations on the left, the chosen entry's page on the right.
Page {
    id: root
    objectName: "addressBookPage"
    property TabModel tabModel: null
    property alias addressBook: addressBook
    property int pendingEntry: -1
    readonly property var fixedEntries: [
        { label: "加入机构", icon: "qrc:/assets/images/icon_join_company.svg" },
        { label: "创建调解机构", icon: "qrc:/assets/images/icon_create_company.svg" },
        { label: "申请历史", icon: "qrc:/assets/images/icon_history.svg" }
    ]

    background: Rectangle { color: ThemeModel.fieldLineColor }

    header: Rectangle {
        implicitHeight: 70
        color: ThemeModel.surfaceColor
        AppBarTitle {
            anchors.centerIn: parent
            title: "通讯录"
        }
        Image {
            objectName: "memberSearchButton"
            anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
            width: 24; height: 24
            sourceSize.width: 48; sourceSize.height: 48
            source: "qrc:/assets/images/icon_search.svg"
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.openMemberSearch()
            }
        }
    }

    CreateCompanyController { id: creation }
    AddressBookListModel {
        id: addressBook
        creation: creation
        onLeaveRequested: entry => {
            root.pendingEntry = entry;
            leaveQuestion.ask();
        }
    }
    ConfirmAction {
        id: leaveQuestion
        title: "提示"
        content: "当前页面存在未提交的数据，是否要切换页面。"
        confirm: "是"
        cancel: "否"
        onConfirmed: addressBook.chooseNow(root.pendingEntry)
    }
    Connections {
        target: root.tabModel
        function onPageChanged(index) {
            if (index === 2) addressBook.refresh();
        }
    }

    // An approved request (the socket's notice reloads the organisations) shows at once.
    Connections {
        target: CompanySelectModel
        function onOrganisationsChanged() { addressBook.refresh() }
    }

    function openMemberSearch() {
        const view = root.StackView.view as AppNavigator;
        if (view) view.pushNamed("addressListSelect");
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: addressBook.isBusy
        visible: running
    }
    Component.onCompleted: addressBook.initData()

    Item {
        anchors.fill: parent
        anchors.margins: 20
        visible: !addressBook.isBusy

        Column {
            id: leftColumn
            width: 280
            height: parent.height
            spacing: 16

            Rectangle {
                id: fixedCard
                width: parent.width
                height: fixedList.height
                radius: 8
                color: ThemeModel.surfaceColor
                clip: true
                Column {
                    id: fixedList
                    width: parent.width
                    Repeater {
                        model: root.fixedEntries
                        delegate: AddressBookEntry {
                            required property var modelData
                            required property int index
                            objectName: "fixedEntry" + index
                            width: fixedList.width
                            label: modelData.label
                            icon: modelData.icon
                            chosen: addressBook.chosenEntry === index
                            onTapped: addressBook.choose(index)
                        }
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: parent.height - fixedCard.height - parent.spacing
                radius: 8
                color: ThemeModel.surfaceColor
                clip: true
                ListView {
                    id: organisations
                    objectName: "organisationEntries"
                    anchors.fill: parent
                    model: addressBook.list
                    boundsBehavior: Flickable.DragOverBounds
                    ScrollBar.vertical: ScrollBar {}
                    RefreshAttachment {
                        view: organisations
                        listModel: addressBook
                    }
                    delegate: AddressBookEntry {
                        required property addressListItem item
                        required property int index
                        objectName: "organisationEntry" + index
                        width: organisations.width
                        label: item.companyName
                        icon: "qrc:/assets/images/icon_company.svg"
                        chosen: addressBook.chosenEntry === index + 3
                        onTapped: addressBook.choose(index + 3)
                    }
                }
            }
        }

        Item {
            id: pane
            anchors { left: leftColumn.right; leftMargin: 20; right: parent.right; top: parent.top
                      bottom: parent.bottom }
            Repeater {
                model: addressBook.chosenEntry === 0 ? 1 : 0
                delegate: JoinCompanyPage { width: pane.width; height: pane.height }
            }
            Repeater {
                // Afresh for each request handed over by the history.
                model: addressBook.chosenEntry === 1 ? [addressBook.creationRound] : []
                delegate: CreateCompanyPage {
                    width: pane.width; height: pane.height
                    controller: creation
                    initialInfo: addressBook.pendingCreation
                }
            }
            Repeater {
                // Afresh with each load of the book too: a decision that arrived shows.
                model: addressBook.chosenEntry === 2 ? [addressBook.generation] : []
                delegate: JoinCompanyReviewListPage {
                    width: pane.width; height: pane.height
                    onCreateRequested: info => addressBook.showCreateCompany(info)
                }
            }
            Repeater {
                // Made afresh for every load of the list, so it reloads too.
                model: addressBook.chosenEntry >= 3 ? [addressBook.generation] : []
                delegate: CompanyInfoPage {
                    width: pane.width; height: pane.height
                    entry: addressBook.chosenItem
                    addressListModel: addressBook
                }
            }
        }
    }
}
