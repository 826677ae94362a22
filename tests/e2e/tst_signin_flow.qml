import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// A first start: agreement, sign-in with the picture and SMS codes, the root frame; then a
// sign-in of the same account elsewhere signs this window out through the alert.
TestCase {
    id: test
    name: "SignInFlow"
    when: windowShown
    width: 1280
    height: 800

    Component { id: appComponent; Main {} }

    function findByName(root, name) {
        const found = findChild(root.contentItem, name);
        return found ? found : findChild(root.Overlay.overlay, name);
    }

    function currentPage(app) {
        return findChild(app.contentItem, "rootNavigator").currentItem;
    }

    function test_first_start_sign_in_and_offline() {
        const app = createTemporaryObject(appComponent, test);
        verify(app);

        // The agreement sheet comes first.
        tryVerify(function() { const b = findByName(app, "agreeButton"); return b && b.visible; }, 5000);
        mouseClick(findByName(app, "agreeButton"));

        tryVerify(function() { const p = currentPage(app); return p && p.objectName === "loginPage"; }, 5000);
        const page = currentPage(app);
        // A navigator takes no input while its page slides in.
        tryVerify(function() { return !findChild(app.contentItem, "rootNavigator").busy; }, 5000);
        const model = findChild(page, "loginModel");
        tryVerify(function() { return model.imgCode !== ""; }, 15000);

        findChild(page, "phoneField").text = platform.demoPhone();
        // Typed in lower case: the picture code is not case sensitive.
        findChild(page, "imgCodeField").text = model.imgCode.toLowerCase();
        const sms = findChild(findChild(page, "smsCodeField"), "smsCodeButton");
        mouseClick(sms);
        tryVerify(function() { return sms.counting; }, 5000);
        findChild(page, "smsCodeField").text = platform.lastSmsCode(platform.demoPhone());
        // Enter in a field signs in as the button does.
        findChild(page, "smsCodeField").field.forceActiveFocus();
        keyClick(Qt.Key_Return);

        tryVerify(function() { const p = currentPage(app); return p && p.objectName === "tabPage"; }, 8000);
        const frame = currentPage(app);
        compare(frame.tabModel.selectedIndex, 0);
        verify(platform.storedUser() !== "");
        // The demo account has unread notices.
        tryVerify(function() { return frame.hasNewMessage; }, 5000);

        // The message tab shows them and clears the dot.
        tryVerify(function() { return !findByName(app, "loadingOverlay").visible; }, 5000);
        mouseClick(findChild(frame, "tabEntry3"));
        compare(frame.tabModel.selectedIndex, 3);
        tryVerify(function() {
            const list = findChild(frame, "noticeList");
            return list && list.visible && list.count === 7;
        }, 8000, "the seven demo notices are listed");
        tryVerify(function() { return !frame.hasNewMessage; }, 5000);
        mouseClick(findChild(frame, "tabEntry0"));

        // The same account signs in on another device: this one is told it is offline.
        const session = findChild(frame, "session");
        tryVerify(function() { return session.socketConnected; }, 8000);
        verify(platform.signInElsewhere(platform.demoPhone()));
        tryVerify(function() { return session.alertShowing; }, 8000);
        const alertText = findByName(app, "alertContent");
        compare(alertText.text, "该账号已在其他设备上登录，请重新登录！");
        compare(findByName(app, "alertTitle").text, "账户安全提示");
        mouseClick(findByName(app, "alertConfirm"));

        tryVerify(function() { const p = currentPage(app); return p && p.objectName === "loginPage"; }, 5000);
        compare(platform.storedUser(), "");
    }
}
