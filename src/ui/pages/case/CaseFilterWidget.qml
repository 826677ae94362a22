import QtQuick
import QtQuick.Controls
import Kestrelmed

// The filter panel of a case list: the fields of its status, the jurisdiction picked on
// the area wheel, "重置" and "完成". done(the four texts) on "完成".
Rectangle {
    id: root
    objectName: "caseFilterWidget"
    property int status: CaseStatus.Pending
    property string debtorName: ""
    property string assetPkgName: ""
    property string mediatorName: ""
    property string areaAddress: ""
    signal done(var result)

    color: ThemeModel.surfaceColor

    TapHandler { onTapped: root.forceActiveFocus() }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top }
        contentHeight: form.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            x: 20
            width: parent.width - 40

            VerticalTitleTextFieldItem {
                id: debtorField
                objectName: "debtorField"
                title: "债务方"
                hint: "请输入债务方姓名"
                showStar: false
                text: root.debtorName
            }
            VerticalTitleTextFieldItem {
                id: packageField
                objectName: "packageField"
                visible: root.status === CaseStatus.Pending
                title: "资产包名称"
                hint: "请输入资产包名称"
                showStar: false
                text: root.assetPkgName
            }
            VerticalTitleTextFieldItem {
                id: mediatorField
                objectName: "mediatorField"
                visible: root.status === CaseStatus.Doing || root.status === CaseStatus.Completed
                title: "调解员"
                hint: "请输入调解员姓名"
                showStar: false
                text: root.mediatorName
            }
            VerticalTitleTextFieldItem {
                id: areaField
                objectName: "areaField"
                title: "管辖地址"
                hint: "请选择省、市、县"
                showStar: false
                readOnlyTap: true
                text: root.areaAddress
            }
            AddressListPicker {
                id: areaWheel
                objectName: "areaWheel"
                width: parent.width
                height: 250
                initialPath: root.areaAddress
                onPathNamesChanged: (names, path) => areaField.text = names
            }
        }
    }

    AppBottomButtons {
        id: buttons
        anchors.bottom: parent.bottom
        cancelText: "重置"
        confirmText: "完成"
        onCancelled: {
            debtorField.text = "";
            packageField.text = "";
            mediatorField.text = "";
            areaField.text = "";
        }
        onConfirmed: root.done({ debtorName: debtorField.text, assetPkgName: packageField.text,
                                 mediatorName: mediatorField.text, areaAddress: areaField.text })
    }
}
