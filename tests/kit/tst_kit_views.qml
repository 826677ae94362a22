import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

Item {
    id: root
    width: 800
    height: 600

    Component { id: smsButton; SmsCodeBtn { tickInterval: 5 } }
    Component { id: smsInput; SmsInputTextField {} }
    Component { id: verticalRow; VerticalTitleTextFieldItem { title: "日期"; readOnlyTap: true; showCalendar: true } }
    Component { id: horizontalRow; HorizontalTitleTextFieldItem { title: "类型"; readOnlyTap: true } }
    Component { id: typedRow; HorizontalTitleTextFieldItem { title: "手机号码"; inputType: InputType.Phone } }
    Component { id: timerText; TimerText {} }
    Component { id: signalSpy; SignalSpy {} }

    TestCase {
        name: "Kit"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null;
            if (item.objectName === name) return item;
            const kids = item.children || [];
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name);
                if (found) return found;
            }
            return null;
        }

        // Shows a dialog through its session and logs what the session reports.
        function show(session, log) {
            const shown = session.popup;
            session.done.connect(function (result) {
                log.push({ result: result, openWhenCalled: shown ? shown.opened : false });
            });
            return shown;
        }
        function openAlert(options, log) {
            options.context = root;
            return show(Dialogs.showCenterAlert(options), log);
        }

        property var popup: null

        // A dialog a failed test left open would take the next test's clicks.
        function cleanup() {
            if (popup && popup.opened) popup.close();
            popup = null;
        }

        function test_alert_not_dismissible() {
            const log = [];
            popup = openAlert({ title: "提示", content: "账号已在其他设备登录", confirm: "知道了",
                                dismissible: false }, log);
            tryCompare(popup, "opened", true);
            // A popup applies its close policy while the event is delivered, so a close
            // would show at once; the dismissible case below is the control.
            mouseClick(root, 5, 5);
            keyClick(Qt.Key_Escape);
            verify(popup.opened, "outside tap or Escape closed it");
            compare(log.length, 0);

            const button = findByName(popup.contentItem, "alertConfirm");
            tryVerify(function () { return button.width === popup.contentItem.width }, 1000, "laid out");
            verify(findByName(popup.contentItem, "alertCancel").visible === false);
            mouseClick(button);
            tryCompare(log, "length", 1);
            compare(log[0].result, true);
            compare(log[0].openWhenCalled, false, "reported after closing");
        }

        // A closed dialog is destroyed right after it reports, so only the log is checked.
        function test_alert_dismissible_and_cancel() {
            const log = [];
            popup = openAlert({ title: "提示", content: "确定退出？", confirm: "确定", cancel: "取消" }, log);
            tryCompare(popup, "opened", true);
            keyClick(Qt.Key_Escape);
            tryCompare(log, "length", 1);
            compare(log[0].result, undefined);
            compare(log[0].openWhenCalled, false);

            const cancelled = [];
            popup = openAlert({ title: "提示", confirm: "确定", cancel: "取消" }, cancelled);
            tryCompare(popup, "opened", true);
            const confirm = findByName(popup.contentItem, "alertConfirm");
            const cancelButton = findByName(popup.contentItem, "alertCancel");
            tryVerify(function () { return cancelButton.width > 0 && confirm.x > cancelButton.width },
                      1000, "button row laid out");
            mouseClick(cancelButton);
            tryCompare(cancelled, "length", 1);
            compare(cancelled[0].result, false);
            compare(cancelled[0].openWhenCalled, false);
        }

        // The button asks; whoever sent the code starts the countdown.
        function test_sms_code_countdown() {
            const button = createTemporaryObject(smsButton, root);
            const asked = createTemporaryObject(signalSpy, root, { target: button, signalName: "sendRequested" });
            compare(button.text, "获取验证码");
            mouseClick(button);
            compare(asked.count, 1);
            compare(button.text, "获取验证码", "no countdown before the code is sent");
            button.countdown.start();
            verify(/^获取验证码（\d+ s）$/.test(button.text), button.text);
            compare(button.enabled, false);
            mouseClick(button);
            compare(asked.count, 1);
            tryCompare(button, "text", "获取验证码", 3000);
            compare(button.enabled, true);
        }

        function test_sms_code_not_while_sending() {
            const button = createTemporaryObject(smsButton, root, { sending: true });
            const asked = createTemporaryObject(signalSpy, root, { target: button, signalName: "sendRequested" });
            compare(button.enabled, false);
            mouseClick(button);
            compare(asked.count, 0);
            button.sending = false;
            mouseClick(button);
            compare(asked.count, 1);
        }

        function test_sms_input_keeps_six_digits() {
            const input = createTemporaryObject(smsInput, root);
            const spy = createTemporaryObject(signalSpy, root, { target: input, signalName: "changed" });
            input.field.forceActiveFocus();
            for (const digit of "1234567") keyClick(digit);
            compare(input.text, "123456");
            compare(input.field.text, "123456");
            compare(spy.signalArguments[spy.count - 1][0], "123456");
        }

        function test_read_only_row_data() {
            return [{ tag: "vertical", component: verticalRow }, { tag: "horizontal", component: horizontalRow }];
        }
        function test_read_only_row(data) {
            const row = createTemporaryObject(data.component, root, { width: 300 });
            const spy = createTemporaryObject(signalSpy, root, { target: row, signalName: "tapped" });
            waitForRendering(row);
            mouseClick(row.field);
            compare(spy.count, 1);
            row.field.forceActiveFocus();
            keyClick("a");
            keyClick("1");
            compare(row.text, "");
            const icon = findByName(row, "calendarIcon");
            if (icon && icon.visible) {
                mouseClick(icon);
                compare(spy.count, 2);
            }
        }

        function test_typed_row_filters() {
            const row = createTemporaryObject(typedRow, root, { width: 300 });
            row.field.forceActiveFocus();
            for (const ch of "138a0013800099") keyClick(ch);
            compare(row.text, "13800138000");
            compare(row.field.placeholderText, "请输入手机号码");
        }

        function pad(n) { return (n < 10 ? "0" : "") + n }
        function test_timer_text() {
            const then = new Date(Date.now() - ((26 * 60 + 5) * 60 + 20) * 1000);
            const date = then.getFullYear() + "-" + pad(then.getMonth() + 1) + "-" + pad(then.getDate())
                + " " + pad(then.getHours()) + ":" + pad(then.getMinutes()) + ":" + pad(then.getSeconds());
            const text = createTemporaryObject(timerText, root, { prefix: "已等待", date: date });
            compare(text.text, "已等待1天2小时5分钟");
            text.date = "not a date";
            compare(text.text, "");
        }

        function test_date_picker_returns_today() {
            const log = [];
            const picker = popup = show(Dialogs.showCupertinoDatePicker({ context: root }), log);
            tryCompare(picker, "opened", true);
            const confirm = findByName(picker.contentItem, "confirmButton");
            mouseClick(confirm);
            tryCompare(log, "length", 1);
            const result = log[0].result;
            const today = new Date();
            compare(result.getFullYear(), today.getFullYear());
            compare(result.getMonth(), today.getMonth());
            compare(result.getDate(), today.getDate());
        }

        function test_action_sheet_index() {
            const log = [];
            const sheet = popup = show(Dialogs.showCupertinoActionSheets({ context: root, items: ["拍照", "相册"] }),
                                       log);
            tryCompare(sheet, "opened", true);
            waitForRendering(sheet.contentItem);
            mouseClick(findByName(sheet.contentItem, "actionItem1"));
            tryCompare(log, "length", 1);
            compare(log[0].result, 1);
        }

        function test_text_input_requires_text() {
            const log = [];
            const dialog = popup = show(Dialogs.showTextInputDialog({ context: root, title: "备注" }), log);
            const notes = createTemporaryObject(signalSpy, root, { target: MyToast, signalName: "overlayRequested" });
            tryCompare(dialog, "opened", true);
            mouseClick(findByName(dialog.contentItem, "confirmButton"));
            compare(notes.count, 1);
            compare(notes.signalArguments[0][1], "请输入内容");
            verify(dialog.opened);
            findByName(dialog.contentItem, "textInputField").text = "已联系当事人";
            mouseClick(findByName(dialog.contentItem, "confirmButton"));
            tryCompare(log, "length", 1);
            compare(log[0].result, "已联系当事人");
        }
    }
}
