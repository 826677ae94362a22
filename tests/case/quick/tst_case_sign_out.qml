import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// Signed out by a 401 while the update form is open: the form's panel goes, with every
// dialog, and nothing of the cases stays on screen.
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
    SessionController { id: controller }
    // A question the page declared, open when the session ends: it goes without an answer.
    property int answers: 0
    ConfirmAction {
        id: question
        title: "退单"
        content: "退单后案件将退回，且无法撤销，确认是否退单？"
        confirm: "确认"
        cancel: "取消"
        onConfirmed: root.answers += 1
        onDeclined: root.answers += 1
    }
    SignalSpy { id: alertSpy; target: controller; signalName: "tokenFailAlertRequested" }

    TestCase {
        name: "CaseSignOut"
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

        function cleanup() {
            verify(testSession.restoreSession());
        }

        function test_sign_out_closes_the_update_form() {
            controller.start(false);
            const casePage = navigator.push(casePageComponent, {}, StackView.Immediate);
            casePage.selectTab(1);
            const list = casePage.findList(1);
            tryVerify(function () { return list.listModel.isIdle && !list.listModel.loading && list.listModel.list.count > 0 }, 10000);
            list.openUpdate(list.listModel.list.get(0));
            let page = null;
            tryVerify(function () {
                page = findByName(root.Overlay.overlay, "externalMediateUpdatePage");
                return page !== null && page.formModel.isIdle;
            }, 10000);
            testSession.watch(page.formModel);
            // A dialog of the form open too.
            Dialogs.showCenterAlert({ context: page, title: "提示", content: "仍在编辑", confirm: "确定" });
            tryVerify(function () { return findByName(root.Overlay.overlay, "alertTitle") !== null }, 5000);
            question.ask();
            verify(question.showing);

            testSession.revokeToken();
            list.listModel.reload();
            tryCompare(alertSpy, "count", 1, 10000);
            compare(alertSpy.signalArguments[0][0], "账户安全提示");
            controller.alertClosed();

            verify(!UserModel.isLogin);
            tryVerify(function () { return findByName(root.Overlay.overlay, "externalMediateUpdatePage") === null }, 1000);
            tryVerify(function () { return findByName(root.Overlay.overlay, "alertTitle") === null }, 1000);
            compare(host.panels.length, 0);
            compare(list.listModel.list.count, 0);
            tryCompare(question, "showing", false, 1000);
            compare(root.answers, 0);
            const noCompany = findByName(casePage, "stateEmpty");
            verify(noCompany !== null);
            compare(findByName(noCompany, "stateTitle").text, "未查询到机构信息");
            // The form's model went with its panel: nothing can be sent without a token.
            tryVerify(function () { return testSession.watchedGone() }, 1000);
        }
    }
}
