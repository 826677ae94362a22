import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: navigatorComponent
        AppNavigator { anchors.fill: parent }
    }
    Component {
        id: frameComponent
        TabPage { anchors.fill: parent; connectSocket: false }
    }
    Component {
        id: watermarkScene
        Item {
            anchors.fill: parent
            property int clicks: 0
            MouseArea { objectName: "under"; anchors.fill: parent; onClicked: parent.clicks += 1 }
            WatermarkWidget {}
        }
    }
    Component {
        id: overlayComponent
        LoadingOverlay {}
    }
    Component {
        id: hostComponent
        RightWindowHost {}
    }
    Component {
        id: panelContent
        Item {
            signal done(var result)
            objectName: "panelContent"
            property string greeting: ""
        }
    }

    TestCase {
        name: "Navigation"
        when: windowShown

        function test_unknown_route() {
            const nav = createTemporaryObject(navigatorComponent, root);
            const page = nav.pushNamed("noSuchPage");
            tryCompare(nav, "busy", false);
            compare(findChild(page, "unknownRouteText").text, "No route defined for noSuchPage");
        }

        // The organisation lookup opens the search, and back returns to the registration page
        // with what was typed. A name without a page is no trap either: Esc (or the bar's back
        // control) returns.
        function test_lookup_and_unknown_route_lead_back() {
            const nav = createTemporaryObject(navigatorComponent, root);
            const register = nav.pushNamed("register");
            tryCompare(nav, "busy", false);
            const name = findChild(register, "nameField");
            name.text = "林晓";
            const lookup = findChild(findChild(register, "organField"), "organLookupLink");
            waitForRendering(register);
            mouseClick(lookup);
            tryCompare(nav, "busy", false);
            compare(nav.depth, 2);
            compare(nav.currentItem.objectName, "organSearchPage");
            mouseClick(findChild(nav.currentItem, "appBarBack"));
            tryCompare(nav, "busy", false);
            compare(nav.depth, 1);
            compare(nav.currentItem, register);
            compare(findChild(register, "nameField").text, "林晓");

            nav.pushNamed("noSuchPage");
            tryCompare(nav, "busy", false);
            verify(findChild(nav.currentItem, "unknownRouteText") !== null);
            keyClick(Qt.Key_Escape);
            tryCompare(nav, "busy", false);
            compare(nav.currentItem, register);
            nav.pushNamed("noSuchPage");
            tryCompare(nav, "busy", false);
            mouseClick(findChild(nav.currentItem, "appBarBack"));
            tryCompare(nav, "busy", false);
            compare(nav.currentItem, register);
        }

        // The ring cannot be tapped away while its work runs; a note can.
        function test_progress_overlay_stays_until_the_work_ends() {
            const overlay = createTemporaryObject(overlayComponent, root);
            MyToast.showProgress();
            verify(overlay.visible);
            mouseClick(overlay);
            verify(overlay.visible);
            MyToast.dismiss();
            verify(!overlay.visible);
            MyToast.showInfo("请输入手机号！");
            verify(overlay.visible);
            mouseClick(overlay);
            verify(!overlay.visible);
        }

        function test_tabs_keep_their_stacks() {
            const frame = createTemporaryObject(frameComponent, root);
            const cases = frame.navigator(1);
            frame.changeSelectPage(1);
            cases.pushNamed("noSuchPage");
            tryCompare(cases, "busy", false);
            compare(cases.depth, 2);
            frame.changeSelectPage(3);
            compare(frame.tabModel.selectedIndex, 3);
            frame.changeSelectPage(1);
            compare(cases.depth, 2);   // the case tab's page is still open
        }

        function test_tab_entry_click_selects() {
            const frame = createTemporaryObject(frameComponent, root);
            waitForRendering(frame);
            mouseClick(findChild(frame, "tabEntry4"));
            compare(frame.tabModel.selectedIndex, 4);
        }

        function test_unread_dot() {
            const frame = createTemporaryObject(frameComponent, root);
            const dot = findChild(frame, "unreadDot");
            verify(dot === null || !dot.visible);
            frame.hasNewMessage = true;
            // Only the "消息" entry carries the dot.
            let shown = 0;
            for (let i = 0; i < 5; ++i) {
                const d = findChild(findChild(frame, "tabEntry" + i), "unreadDot");
                if (d && d.visible) { compare(i, 3); ++shown; }
            }
            compare(shown, 1);
        }

        function test_watermark_only_on_case_tab() {
            const frame = createTemporaryObject(frameComponent, root);
            verify(!WatermarkOverlay.active);       // signed in on the home tab: none
            frame.changeSelectPage(1);
            verify(WatermarkOverlay.active);
            frame.changeSelectPage(1);              // twice in a row: still exactly one
            verify(WatermarkOverlay.active);
            frame.changeSelectPage(2);
            verify(!WatermarkOverlay.active);
            frame.changeSelectPage(1);
            verify(WatermarkOverlay.active);
            frame.destroy();
            tryVerify(function() { return !WatermarkOverlay.active; });  // signing out removes it
        }

        function test_watermark_lets_clicks_through() {
            const scene = createTemporaryObject(watermarkScene, root);
            WatermarkOverlay.add();
            const mark = findChild(scene, "watermark");
            verify(mark.visible);
            compare(findChild(mark, "watermarkText").rotation, 18);
            mouseClick(scene, 200, 200);
            mouseClick(scene, 500, 100);
            compare(scene.clicks, 2);
            WatermarkOverlay.remove();
            verify(!mark.visible);
        }

        function test_panel_returns_value() {
            const host = createTemporaryObject(hostComponent, root);
            DialogHelper.host = host;
            let results = [];
            const panel = DialogHelper.showRightWindow(panelContent, "标题", 2.6, { greeting: "hi" },
                                                       function(r) { results.push(r) });
            tryCompare(panel, "opened", true);
            compare(findChild(panel.contentItem, "rightWindowTitle").text, "标题");
            fuzzyCompare(panel.width, root.width / 2.6, 1);
            const content = findChild(panel.contentItem, "panelContent");
            compare(content.greeting, "hi");
            content.done(true);
            tryCompare(results, "length", 1);
            compare(results[0], true);
        }

        function test_panel_closed_outside_or_by_button_returns_none() {
            const host = createTemporaryObject(hostComponent, root);
            DialogHelper.host = host;
            let results = [];
            let panel = DialogHelper.showRightWindow(panelContent, "", 2.6, {}, function(r) { results.push(r) });
            tryCompare(panel, "opened", true);
            mouseClick(root, 20, 300);     // the dimmed area on the left
            tryCompare(results, "length", 1);
            compare(results[0], undefined);

            panel = DialogHelper.showRightWindow(panelContent, "", 2.6, {}, function(r) { results.push(r) });
            tryCompare(panel, "opened", true);
            mouseClick(findChild(panel.contentItem, "rightWindowClose"));
            tryCompare(results, "length", 2);
            compare(results[1], undefined);
        }
    }
}
