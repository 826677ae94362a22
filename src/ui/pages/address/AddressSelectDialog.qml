pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The area selector in the right-hand panel "地区选择". The page that uses it declares one
// and binds done:
//   AddressSelectDialog { id: areas; onDone: result => ... }
//   areas.showAddressSelectDialog({ selectedAreaIds: "1,2" })
RightPanel {
    id: root
    // The chosen areas (a list of addressInfo) after "确认" or a single-select pick;
    // undefined when the panel was closed otherwise.
    signal done(var areas)

    title: "地区选择"
    component: Component { AddressSelectorDialogPage {} }
    onClosed: result => root.done(result)

    // options: {isSingle, isWithParent, selectedAreaIds ("id1,id2")}, all optional.
    // Returns the panel.
    function showAddressSelectDialog(options) {
        const o = options || {};
        return root.open({
            isSingle: o.isSingle === true,
            isWithParent: o.isWithParent === true,
            selectedAreaIds: o.selectedAreaIds || ""
        });
    }
}
