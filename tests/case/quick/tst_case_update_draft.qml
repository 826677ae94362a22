import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// The update form in its panel: what was typed is offered back when the form opens again.
Item {
    id: root
    width: 1400
    height: 860

    AppNavigator {
        id: navigator
        anchors.fill: parent
    }
    Component { id: casePageComponent; CasePage {} }
    RightWindowHost {
        id: host
        Component.onCompleted: DialogHelper.host = host
    }

    TestCase {
        name: "CaseUpdateDraft"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null;
            if (item.objectName === name && item.visible !== false) return item;
            const kids = item.children || [];
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name);
                if (found) return found;
            }
            if (item.contentItem && item.contentItem.parent !== item) return findByName(item.contentItem, name);
            return null;
        }
        function openForm(list, info) {
            list.openUpdate(info);
            let page = null;
            tryVerify(function () {
                page = findByName(root.Overlay.overlay, "externalMediateUpdatePage");
                return page !== null && page.formModel.isIdle;
            }, 10000);
            return page;
        }
        // As "取消" does.
        function closeForm(page) {
            page.done(undefined);
            tryVerify(function () { return findByName(root.Overlay.overlay, "externalMediateUpdatePage") === null }, 5000);
        }

        function test_typed_amount_comes_back() {
            const casePage = navigator.push(casePageComponent, {}, StackView.Immediate);
            casePage.selectTab(1);
            const list = casePage.findList(1);
            tryVerify(function () { return list.listModel.isIdle && !list.listModel.loading && list.listModel.list.count > 5 }, 10000);
            const info = list.listModel.list.get(5);

            let page = openForm(list, info);
            let form = page.formModel;
            verify(!form.hasDraft);
            form.amountText = "321.5";
            form.choosePaymentMode(3);
            closeForm(page);

            page = openForm(list, info);
            form = page.formModel;
            let confirm = null;
            tryVerify(function () { confirm = findByName(root.Overlay.overlay, "alertConfirm"); return confirm !== null && confirm.width > 0 }, 5000);
            compare(findByName(root.Overlay.overlay, "alertTitle").text, "恢复草稿");
            const cancel = findByName(root.Overlay.overlay, "alertCancel");
            tryVerify(function () { return confirm.x >= cancel.x + cancel.width }, 1000, "buttons laid out");
            mouseClick(confirm);
            tryCompare(form, "amountText", "321.5", 3000);
            compare(form.paymentModeText, "现金");
            form.discardDraft();
            closeForm(page);
        }
    }
}
