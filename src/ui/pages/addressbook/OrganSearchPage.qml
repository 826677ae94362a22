pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "机构查询": finds an organisation and hands its id back to the page that opened this one,
// before sign-in too.
Rectangle {
    id: root
    objectName: "organSearchPage"
    property alias searchModel: searchModel
    signal selected(string value)

    color: ThemeModel.fieldLineColor

    function choose(companyId) {
        root.selected(companyId);
        const view = root.StackView.view;
        if (view && view.depth > 1) view.pop();
    }

    SearchOrganizationModel {
        id: searchModel
        isLogin: UserModel.isLogin
        typedText: searchBox.text
    }

    // A tap outside a field takes the keyboard away.
    MouseArea { anchors.fill: parent; onClicked: root.forceActiveFocus() }

    MyAppBar {
        id: appBar
        width: root.width
        title: "机构查询"
    }

    Rectangle {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom
                  margins: 20 }
        radius: 8
        color: ThemeModel.surfaceColor
        clip: true

        CommonSearchView {
            id: searchBox
            objectName: "organisationSearch"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            hint: "机构名称/机构ID"
            onSubmitted: text => searchModel.search(text)
        }
        StateView {
            anchors { left: parent.left; right: parent.right; top: searchBox.bottom
                      bottom: parent.bottom; topMargin: 12 }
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
                    idLabel: "机构ID:"
                    onTapped: companyId => root.choose(companyId)
                }
            }
        }
    }
}
