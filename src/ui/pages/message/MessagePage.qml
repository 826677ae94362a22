pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The message tab: the service notices. Opening it the first time marks everything read;
// the list keeps its pages while the frame keeps the tab alive.
Page {
    id: root
    objectName: "messagePage"
    property alias noticeModel: noticeModel

    background: Rectangle { color: ThemeModel.fieldLineColor }

    header: Rectangle {
        implicitHeight: 70
        color: ThemeModel.surfaceColor
        AppBarTitle {
            anchors.centerIn: parent
            title: "消息"
        }
    }

    RightPanel {
        id: applyPanel
        title: "新的成员"
        component: Component { ApplyManagerPage {} }
    }
    function openApplyManager(companyId) {
        return applyPanel.open({ companyId: companyId });
    }

    NoticeListModel { id: noticeModel }
    // The tab shown again (the frame keeps the page while another tab is selected).
    onVisibleChanged: if (visible) noticeModel.tabShown()

    Rectangle {
        anchors.fill: parent
        anchors.margins: 20
        color: ThemeModel.surfaceColor
        radius: 5
        clip: true

        StateView {
            anchors.fill: parent
            model: noticeModel
            emptyImage: "qrc:/assets/images/暂无通知.svg"
            emptyMessage: "暂无通知"
            emptyActionText: "刷新"
            onModelReady: noticeModel.open()
            onRetry: noticeModel.refresh(false)
            RefreshListView {
                objectName: "noticeList"
                anchors.fill: parent
                pageModel: root.noticeModel
                delegate: NoticeItem {
                    width: ListView.view ? ListView.view.width : 0
                    onDetailRequested: companyId => root.openApplyManager(companyId)
                }
            }
        }
    }
}
