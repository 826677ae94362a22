pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// One case: a menu of four views on the left, the selected view on the right, and the
// actions of a case in mediation at the bottom.
Page {
    id: root
    objectName: "externalMediationDetailPage"
    property externalMediationInfo info
    property int fromStatus: CaseStatus.Doing
    property int selectedMenu: 0
    property alias pageModel: pageModel
    // The case was given back: the list it came from reloads.
    signal givenUp()

    background: Rectangle { color: ThemeModel.fieldLineColor }
    header: MyAppBar { title: "案件详情" }

    ExternalMediationInfoModel {
        id: pageModel
        info: root.info
        fromStatus: root.fromStatus
        onGivenUp: {
            root.givenUp();
            const view = root.StackView.view;
            if (view) view.pop();
        }
    }

    function openPreview(args) {
        const view = root.StackView.view as AppNavigator;
        if (view) view.pushNamed("bigImagePreview", args);
    }
    ConfirmAction {
        id: giveUpQuestion
        title: "退单"
        content: "退单后案件将退回，且无法撤销，确认是否退单？"
        confirm: "确认"
        cancel: "取消"
        onConfirmed: pageModel.giveUpCase()
    }
    // The update form; the case reloads when it closes after a report was sent.
    RightPanel {
        id: updatePanel
        title: "案件更新"
        widthFactor: 2.2
        component: Component { ExternalMediateUpdatePage {} }
        onClosed: result => { if (result === true) pageModel.loadData(false) }
    }
    function openUpdate() {
        if (pageModel.loaded) updatePanel.open({ info: pageModel.detail });
    }
    RightPanel {
        id: contactsPanel
        title: "联系人管理"
        widthFactor: 2.2
        component: Component { MediationContactListPage {} }
    }
    function editRecord() {
        recordDialog.initialText = pageModel.recordContent;
        recordDialog.open();
    }

    MediationRecordDialog { id: recordDialog; pageModel: pageModel }

    StateView {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomBar.top }
        model: pageModel
        onModelReady: pageModel.start()
        onRetry: pageModel.loadData(true)
        CaseDetailBody {
            anchors.fill: parent
            pageModel: root.pageModel
            selectedMenu: root.selectedMenu
            onMenuSelected: index => root.selectedMenu = index
            onPreviewRequested: args => root.openPreview(args)
        }
    }

    Rectangle {
        id: bottomBar
        objectName: "detailBottomBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? 52 : 0
        visible: pageModel.actionsOffered
        color: ThemeModel.surfaceColor
        Row {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 12
            readonly property real buttonWidth: (width - 3 * spacing) / 4
            MyButton { objectName: "giveUpButton"; width: parent.buttonWidth; height: 36; text: "退单"; onClicked: giveUpQuestion.ask() }
            MyButton { objectName: "updateButton"; width: parent.buttonWidth; height: 36; text: "提交更新"; onClicked: root.openUpdate() }
            MyButton { objectName: "recordButton"; width: parent.buttonWidth; height: 36; text: "编辑调解记录"; onClicked: root.editRecord() }
            MyButton { objectName: "contactsButton"; width: parent.buttonWidth; height: 36; text: "联系人管理"; onClicked: contactsPanel.open({ relatedIdCard: pageModel.debtorIdCard, readOnly: false }) }
        }
    }
}
