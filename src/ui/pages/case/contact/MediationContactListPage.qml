pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The contacts of one debtor: the debtor's own entry first, each with its reachability.
Rectangle {
    id: root
    objectName: "mediationContactListPage"
    property string relatedIdCard: ""
    property bool readOnly: true
    // Loads the first time it is shown.
    property bool shown: true
    property bool loadWaiting: false
    onShownChanged: if (root.shown && root.loadWaiting) {
        root.loadWaiting = false;
        contactModel.initData();
    }
    property alias contactModel: contactModel
    signal done(var result)

    AppBottomButton {
        id: addButton
        objectName: "addContactButton"
        anchors.bottom: parent.bottom
        visible: !root.readOnly
        height: visible ? implicitHeight : 0
        text: "新增联系人"
        onClicked: root.openForm(contactModel.newContact(), "添加联系人")
    }

    color: ThemeModel.fieldLineColor

    MediationContactModel {
        id: contactModel
        relatedIdCard: root.relatedIdCard
    }

    // Adding or editing; the list reloads whenever the form closes.
    RightPanel {
        id: formPanel
        widthFactor: 2.2
        component: Component { MediationContactModifyPage {} }
        onClosed: contactModel.refresh(false)
    }
    function openForm(contact, title) {
        formPanel.title = title;
        formPanel.open({ contact: contact });
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: addButton.top }
        model: contactModel
        emptyMessage: "暂无联系人信息"
        emptyActionText: "刷新"
        onModelReady: {
            if (root.shown) contactModel.initData();
            else root.loadWaiting = true;
        }
        onRetry: contactModel.isEmpty ? contactModel.initData() : contactModel.refresh(false)
        ListView {
            id: contacts
            objectName: "contactList"
            anchors.fill: parent
            model: contactModel.list
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            RefreshAttachment {
                view: contacts
                listModel: contactModel
            }
            spacing: 10
            topMargin: 16
            bottomMargin: 16
            delegate: MediationContactCard {
                width: ListView.view ? ListView.view.width - 32 : 0
                x: 16
                onTapped: info => { if (!root.readOnly) root.openForm(info, "修改联系人") }
            }
        }
    }
}
