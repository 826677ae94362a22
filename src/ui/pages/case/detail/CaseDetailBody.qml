pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The detail's body: the menu of four views on the left, the selected view on the right.
Item {
    id: body
    required property ExternalMediationInfoModel pageModel
    property int selectedMenu: 0
    readonly property var menus: ["案件信息", "联系信息", "更新记录", "补贴规则"]
    signal menuSelected(int index)
    signal previewRequested(var arguments)

    Column {
        id: menu
        x: 16
        y: 16
        width: 208
        spacing: 8
        Repeater {
            model: body.menus
            delegate: Rectangle {
                id: entry
                required property string modelData
                required property int index
                objectName: "detailMenu" + entry.index
                width: menu.width
                height: 40
                radius: 4
                color: body.selectedMenu === entry.index ? ThemeModel.themeColor : ThemeModel.fieldLineColor
                Text {
                    anchors.centerIn: parent
                    text: entry.modelData
                    color: body.selectedMenu === entry.index ? ThemeModel.surfaceColor : ThemeModel.greyColor
                    font.pixelSize: 14
                }
                TapHandler { onTapped: body.menuSelected(entry.index) }
            }
        }
    }
    Rectangle {
        anchors { left: menu.right; right: parent.right; top: parent.top; bottom: parent.bottom
                  leftMargin: 16; rightMargin: 16; topMargin: 16; bottomMargin: 16 }
        radius: 6
        color: ThemeModel.surfaceColor
        clip: true
        visible: body.pageModel.loaded

        CaseInfoView {
            anchors.fill: parent
            visible: body.selectedMenu === 0
            pageModel: body.pageModel
            onPreviewRequested: args => body.previewRequested(args)
        }
        MediationContactListPage {
            anchors.fill: parent
            visible: body.selectedMenu === 1
            shown: body.selectedMenu === 1
            relatedIdCard: body.pageModel.debtorIdCard
            readOnly: true
        }
        ExternalMediateUpdateHistoryPage {
            anchors.fill: parent
            visible: body.selectedMenu === 2
            pageModel: body.pageModel
            onPreviewRequested: args => body.previewRequested(args)
        }
        CaseRulesView {
            anchors.fill: parent
            visible: body.selectedMenu === 3
            pageModel: body.pageModel
        }
    }
}
