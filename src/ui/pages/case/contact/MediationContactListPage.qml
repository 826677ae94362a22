import QtQuick
import QtQuick.Controls
import Kestrelmed

// The contacts of one debtor: the debtor's own entry first, each with its reachability.
// (No bound components here: the list is built by ProviderWidget's loader.)
Rectangle {
    id: root
    objectName: "mediationContactListPage"
    property string relatedIdCard: ""
    property bool readOnly: true
    property alias contactModel: contactModel
    signal done(var result)

    color: ThemeModel.fieldLineColor

    MediationContactModel {
        id: contactModel
        relatedIdCard: root.relatedIdCard
    }

    ProviderWidget {
        anchors.fill: parent
        model: contactModel
        emptyMessage: "暂无联系人信息"
        emptyActionText: "刷新"
        onModelReady: contactModel.initData()
        onRetry: contactModel.isEmpty ? contactModel.initData() : contactModel.refresh(false)
        content: Component {
            ListView {
                objectName: "contactList"
                model: contactModel.list
                clip: true
                spacing: 10
                topMargin: 16
                bottomMargin: 16
                delegate: MediationContactCard {
                    width: ListView.view ? ListView.view.width - 32 : 0
                    x: 16
                }
            }
        }
    }
}
