pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "加入机构": search the platform's organisations by name or id and ask to join one.
Rectangle {
    id: root
    objectName: "joinCompanyPage"
    property alias searchModel: searchModel
    radius: 8
    color: ThemeModel.surfaceColor
    clip: true

    SearchOrganizationModel {
        id: searchModel
        isLogin: true
        typedText: searchBox.text
    }
    // Joining goes through the address book's model; the pane stays where it is.
    AddressBookListModel { id: joiner }

    CommonSearchView {
        id: searchBox
        objectName: "organisationSearch"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        hint: "机构名称/机构ID"
        onSubmitted: text => searchModel.search(text)
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom
                  topMargin: 12 }
        model: searchModel
        searching: true
        onModelReady: searchModel.initData()
        onRetry: searchModel.search(searchBox.text)
        ListView {
            id: hits
            objectName: "organisationHits"
            anchors.fill: parent
            model: searchModel.list
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            bottomMargin: refresh.footerHeight
            ScrollBar.vertical: ScrollBar {}
            RefreshAttachment {
                id: refresh
                view: hits
                pageModel: searchModel
            }
            delegate: OrganizationRow {
                width: ListView.view ? ListView.view.width : 0
                joinable: true
                onJoinClicked: companyId => joiner.joinCompany(companyId)
            }
        }
    }
}
