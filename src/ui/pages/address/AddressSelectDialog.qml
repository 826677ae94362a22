import QtQuick
import Kestrelmed

// Opens the area selector in the right-hand panel "地区选择". The page that uses it declares
// one and connects to done:
//   AddressSelectDialog { id: areas; onDone: result => ... }
//   areas.showAddressSelectDialog({ selectedAreaIds: "1,2" })
QtObject {
    id: root
    // The chosen areas (a list of addressInfo) after "确认" or a single-select pick;
    // undefined when the panel was closed otherwise.
    signal done(var areas)

    // options: {isSingle, isWithParent, selectedAreaIds ("id1,id2")}, all optional.
    // Returns the panel.
    function showAddressSelectDialog(options) {
        const o = options || {};
        return DialogHelper.showRightWindow(page, "地区选择", 2.6, {
            isSingle: o.isSingle === true,
            isWithParent: o.isWithParent === true,
            selectedAreaIds: o.selectedAreaIds || ""
        }, areas => root.done(areas));
    }

    readonly property Component page: Component {
        AddressSelectorDialogPage {}
    }
}
