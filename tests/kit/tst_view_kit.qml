pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed
import KitTest

// The view kit as a bound page uses it: declared dialogs and panels answering through
// signals, the state view over inline content, pull-to-refresh and load-more on any view.
Item {
    id: root
    width: 1000
    height: 700

    RightWindowHost { id: host }

    // What the declared pieces answered, in order.
    property var answers: []
    function note(answer) { root.answers = root.answers.concat([answer]) }
    property string typedRelation: ""

    ConfirmAction {
        id: question
        title: "退单"
        content: "退单后案件将退回，且无法撤销，确认是否退单？"
        confirm: "确认"
        cancel: "取消"
        onConfirmed: root.note("confirmed")
        onDeclined: root.note("declined")
    }
    ConfirmAction {
        id: mustAnswer
        title: "恢复草稿"
        content: "上次填写的内容尚未提交，是否恢复？"
        confirm: "恢复"
        cancel: "放弃"
        dismissible: false
        onConfirmed: root.note("confirmed")
        onDeclined: root.note("declined")
    }
    ConfirmAction {
        id: withField
        title: "与联系人关系"
        confirm: "确定"
        cancel: "取消"
        body: Component {
            TextField {
                objectName: "relationField"
                onTextChanged: root.typedRelation = text
            }
        }
        onConfirmed: root.note("relation " + root.typedRelation)
    }
    ChoiceSheet {
        id: sheet
        items: ["银行转账", "微信", "支付宝"]
        onChosen: index => root.note("chosen " + index)
    }
    ChoiceSheet {
        id: emptySheet
        onChosen: index => root.note("chosen " + index)
    }
    DatePicker {
        id: datePicker
        onPicked: date => root.note(date)
    }

    Component {
        id: panelPage
        Rectangle {
            objectName: "panelPage"
            property string greeting: ""
            property var closeResult: undefined
            signal done(var result)
            signal previewRequested(var arguments)
        }
    }
    RightPanel {
        id: panel
        title: "案件转派"
        component: panelPage
        onClosed: result => root.note(result === undefined ? "closed" : "closed " + result)
    }
    // Bound to the page shown in the panel while it is open.
    Connections {
        target: panel.page
        ignoreUnknownSignals: true
        function onPreviewRequested(args) { root.note("preview " + args) }
    }
    Component {
        id: ownerPage
        Item {
            readonly property alias panel: declared
            RightPanel { id: declared; title: "联系人管理"; component: panelPage }
        }
    }

    Component {
        id: stateViewComponent
        StateView {
            id: view
            anchors.fill: parent
            emptyActionText: "刷新"
            property int retries: 0
            property int readied: 0
            onRetry: view.retries += 1
            onModelReady: view.readied += 1
            TextField { objectName: "typed"; width: 200 }
        }
    }
    Component { id: pageModelComponent; TestPageModel {} }
    Component { id: platformComponent; TestPlatform {} }

    Component {
        id: listViewComponent
        ListView {
            id: list
            readonly property TestPagedList pageModel: TestPagedList {}
            anchors.fill: parent
            model: list.pageModel.list
            boundsBehavior: Flickable.DragOverBounds
            bottomMargin: attachment.footerHeight
            delegate: Text { required property string item; height: 30; text: item }
            RefreshAttachment { id: attachment; view: list; pageModel: list.pageModel }
        }
    }
    Component {
        id: gridViewComponent
        GridView {
            id: grid
            readonly property TestPagedList pageModel: TestPagedList {}
            anchors.fill: parent
            model: grid.pageModel.list
            cellWidth: 500
            cellHeight: 60
            boundsBehavior: Flickable.DragOverBounds
            bottomMargin: attachment.footerHeight
            delegate: Text { required property string item; height: 60; text: item }
            RefreshAttachment { id: attachment; view: grid; pageModel: grid.pageModel }
        }
    }
    Component {
        id: tableViewComponent
        TableView {
            id: table
            readonly property TestPagedList pageModel: TestPagedList {}
            anchors.fill: parent
            model: table.pageModel.list
            boundsBehavior: Flickable.DragOverBounds
            bottomMargin: attachment.footerHeight
            delegate: Item {
                id: cell
                required property string item
                implicitWidth: 300
                implicitHeight: 30
                Text { text: cell.item }
            }
            RefreshAttachment { id: attachment; view: table; pageModel: table.pageModel }
        }
    }
    Component {
        id: wholeListComponent
        ListView {
            id: whole
            readonly property TestWholeList listModel: TestWholeList {}
            anchors.fill: parent
            model: whole.listModel.list
            boundsBehavior: Flickable.DragOverBounds
            delegate: Text { required property string item; height: 30; text: item }
            RefreshAttachment { view: whole; listModel: whole.listModel }
        }
    }

    TestCase {
        name: "ViewKit"
        when: windowShown

        function initTestCase() { DialogHelper.host = host }
        function init() { root.answers = [] }
        function cleanup() {
            host.closeAll();
            tryVerify(() => !question.showing && !mustAnswer.showing && !withField.showing
                            && !sheet.showing && !datePicker.showing, 3000, "dialogs gone");
        }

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
        function inOverlay(name) {
            let found = null;
            tryVerify(() => { found = findByName(root.Overlay.overlay, name); return found !== null && found.width > 0 },
                      3000, name + " shown");
            return found;
        }
        // The alert's two buttons are laid out once the confirm one sits right of the other.
        function alertButton(name) {
            const button = inOverlay(name);
            const other = inOverlay(name === "alertConfirm" ? "alertCancel" : "alertConfirm");
            tryVerify(() => Math.abs(button.x - other.x) >= button.width, 1000, "buttons laid out");
            return button;
        }

        function test_confirm_action_data() {
            return [
                { tag: "confirm", action: "alertConfirm", answer: "confirmed" },
                { tag: "cancel", action: "alertCancel", answer: "declined" },
                { tag: "escape", action: "escape", answer: "declined" },
                { tag: "enter", action: "enter", answer: "confirmed" },
            ];
        }
        function test_confirm_action(data) {
            question.ask();
            compare(inOverlay("alertTitle").text, "退单");
            compare(inOverlay("alertContent").text, "退单后案件将退回，且无法撤销，确认是否退单？");
            verify(question.showing);
            if (data.action === "escape") keyClick(Qt.Key_Escape);
            else if (data.action === "enter") keyClick(Qt.Key_Return);
            else mouseClick(alertButton(data.action));
            tryCompare(root, "answers", [data.answer]);
            tryCompare(question, "showing", false);
        }

        // Asked twice while open: one alert, one answer.
        function test_confirm_action_asks_once() {
            question.ask();
            inOverlay("alertTitle");
            question.ask();
            let titles = 0;
            const kids = root.Overlay.overlay.children;
            for (let i = 0; i < kids.length; ++i)
                if (findByName(kids[i], "alertTitle")) ++titles;
            compare(titles, 1);
            mouseClick(alertButton("alertConfirm"));
            tryCompare(root, "answers", ["confirmed"]);
        }

        function test_not_dismissible() {
            mustAnswer.ask();
            const cancel = alertButton("alertCancel");
            keyClick(Qt.Key_Escape);
            mouseClick(root, 5, 5);
            verify(mustAnswer.showing, "Escape or a tap outside closed it");
            compare(root.answers, []);
            mouseClick(cancel);
            tryCompare(root, "answers", ["declined"]);
        }

        // A field declared in a bound document shows in the alert and is read when confirmed.
        function test_confirm_action_body() {
            withField.ask();
            const field = inOverlay("relationField");
            verify(findByName(root.Overlay.overlay, "alertContent") === null);
            field.forceActiveFocus();
            keyClick("a");
            keyClick("b");
            mouseClick(alertButton("alertConfirm"));
            tryCompare(root, "answers", ["relation ab"]);
        }

        function test_choice_sheet() {
            sheet.open();
            const second = inOverlay("actionItem1");
            waitForRendering(second);
            mouseClick(second);
            tryCompare(root, "answers", ["chosen 1"]);
            tryCompare(sheet, "showing", false);

            sheet.open();
            const cancel = inOverlay("actionCancel");
            waitForRendering(cancel);
            mouseClick(cancel);
            tryCompare(sheet, "showing", false);
            compare(root.answers, ["chosen 1"], "cancel chooses nothing");
        }

        function test_choice_sheet_without_items_does_not_open() {
            emptySheet.open();
            verify(!emptySheet.showing);
            compare(findByName(root.Overlay.overlay, "actionCancel"), null);
        }

        function test_date_picker_picks_today() {
            datePicker.open();
            mouseClick(inOverlay("confirmButton"));
            tryCompare(root.answers, "length", 1);
            const picked = root.answers[0];
            const today = new Date();
            compare(picked.getFullYear(), today.getFullYear());
            compare(picked.getMonth(), today.getMonth());
            compare(picked.getDate(), today.getDate());
            compare(picked.getHours(), 0);
        }

        function test_panel_data() {
            return [
                { tag: "page answers", close: "done", answer: "closed true" },
                { tag: "close button", close: "button", answer: "closed" },
                { tag: "tap outside", close: "outside", answer: "closed" },
                { tag: "declaring page closes it", close: "close()", answer: "closed" },
                { tag: "escape", close: "escape", answer: "closed" },
                { tag: "page's close result", close: "button", offered: "sent", answer: "closed sent" },
                { tag: "done wins over close result", close: "done", offered: "sent", answer: "closed true" },
            ];
        }
        function test_panel(data) {
            const opened = panel.open({ greeting: "你好" });
            tryCompare(opened, "opened", true);
            verify(panel.showing);
            compare(panel.page.objectName, "panelPage");
            compare(panel.page.greeting, "你好");
            compare(findByName(opened.contentItem, "rightWindowTitle").text, "案件转派");
            fuzzyCompare(opened.width, root.width / 2.6, 1);
            compare(panel.open({ greeting: "again" }), opened, "one panel at a time");

            panel.page.previewRequested("凭证");
            compare(root.answers, ["preview 凭证"]);

            if (data.offered) panel.page.closeResult = data.offered;
            if (data.close === "done") panel.page.done(true);
            else if (data.close === "escape") keyClick(Qt.Key_Escape);
            else if (data.close === "button") mouseClick(findByName(opened.contentItem, "rightWindowClose"));
            else if (data.close === "outside") mouseClick(root, 20, 300);
            else panel.close();
            tryCompare(root, "answers", ["preview 凭证", data.answer]);
            compare(panel.page, null);
            verify(!panel.showing);
        }

        // The session ends: the panel goes and nothing is answered.
        function test_panel_taken_away_answers_nothing() {
            tryCompare(panel.open({}), "opened", true);
            host.closeAll();
            tryCompare(panel, "showing", false);
            compare(panel.page, null);
            wait(0);
            compare(root.answers, []);
        }

        // The page that declared the panel goes: its panel goes too.
        function test_panel_goes_with_its_page() {
            const owner = ownerPage.createObject(root);
            const opened = owner.panel.open({});
            tryCompare(opened, "opened", true);
            compare(host.panels.length, 1);
            owner.destroy();
            tryVerify(() => host.panels.length === 0, 3000, "panel closed");
        }

        function test_panel_route() {
            const opened = panel.openRoute("noSuchRoute");
            tryCompare(opened, "opened", true);
            compare(findByName(panel.page, "unknownRouteText").text, "No route defined for noSuchRoute");
            mouseClick(findByName(opened.contentItem, "rightWindowClose"));
            tryCompare(root, "answers", ["closed"]);
        }

        // Which view shows for each page state, with its texts.
        function visibleTexts(item) {
            const out = [];
            function walk(node) {
                if (!node.visible) return;
                if (node.objectName === "stateTitle") out.push(node.text);
                if (node.objectName === "stateButton") out.push("[" + node.text + "]");
                if (node.objectName === "busyIndicator") out.push("busy");
                if (node.objectName === "typed") out.push("content");
                for (let i = 0; i < node.children.length; ++i) walk(node.children[i]);
            }
            walk(item);
            return out;
        }
        function test_state_view_data() {
            return [
                { tag: "idle", state: "idle", texts: ["content"] },
                { tag: "busy", state: "busy", texts: ["busy"] },
                { tag: "time-out", state: "timeout", texts: ["网络异常", "[重试]"] },
                { tag: "refused", state: "refused", texts: ["加载失败", "[重试]"] },
                { tag: "empty", state: "empty", texts: ["暂无数据", "[刷新]"] },
                { tag: "empty search", state: "empty", searching: true, texts: ["无查询结果"] },
                { tag: "nothing to show", state: "idle", showEmpty: true, texts: ["暂无数据", "[刷新]"] },
                { tag: "nothing to show while busy", state: "busy", showEmpty: true, texts: ["暂无数据", "[刷新]"] },
            ];
        }
        function setState(model, state) {
            if (state === "idle") model.setIdle();
            else if (state === "busy") model.setBusy();
            else if (state === "empty") model.setEmpty();
            else if (state === "timeout") model.failWithTimeout();
            else model.failRefused();
        }
        function test_state_view(data) {
            const model = createTemporaryObject(pageModelComponent, root);
            const view = createTemporaryObject(stateViewComponent, root,
                                               { model: model, searching: data.searching === true,
                                                 showEmpty: data.showEmpty === true });
            compare(view.readied, 1);
            setState(model, data.state);
            compare(visibleTexts(view), data.texts);
        }

        function test_state_view_reloads_when_back_data() {
            return [
                { tag: "network failure", state: "timeout", retries: 1 },
                { tag: "refusal", state: "refused", retries: 0 },
                { tag: "content shown", state: "idle", retries: 0 },
            ];
        }
        // The platform back: a page showing "网络异常" reloads by itself, others do not.
        function test_state_view_reloads_when_back(data) {
            const model = createTemporaryObject(pageModelComponent, root);
            const view = createTemporaryObject(stateViewComponent, root, { model: model });
            const platform = createTemporaryObject(platformComponent, root);
            setState(model, data.state);
            platform.lose();
            platform.back();
            compare(view.retries, data.retries);
            platform.back();
            compare(view.retries, data.retries, "once per return");
        }

        // What was typed stays through a reload that fails; both buttons reload.
        function test_state_view_keeps_content() {
            const model = createTemporaryObject(pageModelComponent, root);
            const view = createTemporaryObject(stateViewComponent, root, { model: model });
            const field = findByName(view, "typed");
            field.text = "已联系当事人";
            model.setBusy();
            model.failWithTimeout();
            waitForRendering(view);
            mouseClick(findByName(view, "stateButton"));
            compare(view.retries, 1);
            model.setEmpty();
            waitForRendering(view);
            mouseClick(findByName(view, "stateButton"));
            compare(view.retries, 2);
            model.setIdle();
            compare(findByName(view, "typed"), field);
            compare(field.text, "已联系当事人");
        }

        function test_state_view_without_model() {
            const view = createTemporaryObject(stateViewComponent, root);
            compare(view.readied, 0);
            compare(visibleTexts(view), ["content"]);
        }

        function views_data() {
            return [
                { tag: "ListView", component: listViewComponent },
                { tag: "GridView", component: gridViewComponent },
                { tag: "TableView", component: tableViewComponent },
            ];
        }
        function loaded(component, rows) {
            const view = createTemporaryObject(component, root);
            const model = view.pageModel;
            model.initData();
            model.answer(rows);
            tryCompare(model, "isIdle", true);
            tryVerify(() => view.contentHeight > 0, 3000, "rows laid out");
            return view;
        }
        function toEnd(view) {
            view.contentY = view.originY + view.contentHeight + view.bottomMargin - view.height;
        }
        function footerText(view) {
            const footer = findByName(view, "loadMoreFooter");
            return footer ? findByName(footer, "loadMoreFooterText").text : "";
        }

        function test_load_more_data() { return views_data() }
        // The end in sight: the next page, its state under the last row, a failure retried
        // with a tap, and nothing more once a short page came.
        function test_load_more(data) {
            const view = loaded(data.component, 40);
            const model = view.pageModel;
            compare(model.asked, 1);
            compare(footerText(view), "上拉加载更多");
            toEnd(view);
            tryCompare(model, "asked", 2);
            compare(model.lastPage, 2);
            compare(footerText(view), "加载中...");
            model.fail();
            tryCompare(view, "atYEnd", true);
            compare(footerText(view), "加载失败，点击重试");
            compare(model.asked, 2, "a failed page is not asked again by itself");
            const footer = findByName(view, "loadMoreFooter");
            mouseClick(footer);
            tryCompare(model, "asked", 3);
            compare(model.lastPage, 2);
            model.answer(5);
            tryCompare(model.list, "count", 45);
            toEnd(view);
            tryCompare(view, "atYEnd", true);
            wait(0);
            compare(model.asked, 3);
            compare(footerText(view), "没有更多数据了");
        }

        function test_short_page_loads_on_data() { return views_data() }
        // Rows that do not fill the view: the next page loads while the end stays in sight,
        // and no footer shows.
        function test_short_page_loads_on(data) {
            const view = loaded(data.component, 20);
            const model = view.pageModel;
            tryCompare(model, "asked", 2);
            compare(footerText(view), "");
            model.answer(3);
            wait(0);
            compare(model.asked, 2);
        }

        function test_pull_to_refresh_data() { return views_data() }
        function test_pull_to_refresh(data) {
            const view = loaded(data.component, 40);
            const model = view.pageModel;
            const header = findByName(view, "refreshHeader");
            verify(header === null || !header.visible);
            const x = 100;
            mousePress(view, x, 100);
            let texts = [];
            for (let y = 110; y <= 400; y += 10) {
                mouseMove(view, x, y, -1, Qt.LeftButton);
                const shown = findByName(view, "refreshHeaderText");
                if (shown && texts[texts.length - 1] !== shown.text) texts.push(shown.text);
            }
            compare(texts, ["下拉刷新", "释放立即刷新"]);
            mouseRelease(view, x, 400);
            tryCompare(model, "asked", 2);
            compare(model.lastPage, 1);
            compare(findByName(view, "refreshHeaderText").text, "正在刷新...");
            model.answer(40);
            tryVerify(() => findByName(view, "refreshHeaderText") === null);
        }

        // An unpaged list: the pull reloads it, and no load-more footer ever shows.
        function test_pull_whole_list() {
            const view = createTemporaryObject(wholeListComponent, root);
            const model = view.listModel;
            model.initData();
            model.answer(40);
            tryCompare(model, "loading", false);
            tryVerify(() => view.contentHeight > 0, 3000, "rows laid out");
            compare(footerText(view), "");
            mousePress(view, 100, 100);
            for (let y = 110; y <= 400; y += 10) mouseMove(view, 100, y, -1, Qt.LeftButton);
            mouseRelease(view, 100, 400);
            tryCompare(model, "asked", 2);
            compare(findByName(view, "refreshHeaderText").text, "正在刷新...");
            model.answer(3);
            tryVerify(() => findByName(view, "refreshHeaderText") === null);
            compare(model.list.count, 3);
            toEnd(view);
            compare(footerText(view), "");
        }

        // A short pull springs back without a reload.
        function test_short_pull_does_not_refresh() {
            const view = loaded(listViewComponent, 40);
            const model = view.pageModel;
            mousePress(view, 100, 100);
            for (let y = 110; y <= 140; y += 10) mouseMove(view, 100, y, -1, Qt.LeftButton);
            mouseRelease(view, 100, 140);
            tryCompare(view, "moving", false);
            compare(model.asked, 1);
        }
    }
}
