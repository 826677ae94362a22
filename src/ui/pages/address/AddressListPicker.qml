import QtQuick
import Kestrelmed

// The wheel picker with its own loading: the full area tree is fetched when shown; busy,
// the error view with "重试", or "暂无可选的地址信息" with "重试" show in its place.
// pathNamesChanged(names, path) as AddressListWidget's.
Item {
    id: root
    readonly property AddressListModel listModel: addressListModel
    readonly property AddressListWidget wheels: wheelWidget
    // A path chosen earlier, "省-市-县", shown on the wheels once loaded.
    property string initialPath: ""
    signal pathNamesChanged(string names, var path)

    implicitHeight: 250

    AddressListModel { id: addressListModel }

    StateView {
        anchors.fill: parent
        model: addressListModel
        emptyMessage: "暂无可选的地址信息"
        emptyActionText: "重试"
        onModelReady: addressListModel.getAddressInfo()
        onRetry: addressListModel.getAddressInfo()
        AddressListWidget {
            id: wheelWidget
            anchors.fill: parent
            areas: addressListModel.addressList
            initialPath: root.initialPath
            onPathNamesChanged: (names, path) => root.pathNamesChanged(names, path)
        }
    }
}
