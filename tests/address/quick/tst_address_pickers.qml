import QtQuick
import QtTest
import Kestrelmed

Item {
    id: root
    width: 1300
    height: 800

    Component {
        id: hostComponent
        RightWindowHost {}
    }
    Component {
        id: pickerComponent
        AddressListPicker { width: 390; height: 250 }
    }
    Component {
        id: openerComponent
        AddressSelectDialog {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "AddressPickers"
        when: windowShown

        property var previousHost: null
        property var panel: null

        function init() {
            previousHost = DialogHelper.host;
            DialogHelper.host = createTemporaryObject(hostComponent, root);
        }
        function cleanup() {
            if (panel && panel.opened)
                panel.closeWith(undefined);
            panel = null;
            DialogHelper.host = previousHost;
        }

        function findAll(item, name, out) {
            if (!item)
                return out;
            if (item.objectName === name)
                out.push(item);
            const kids = item.children || [];
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], name, out);
            return out;
        }
        function findVisible(item, name) {
            const all = findAll(item, name, []);
            for (let i = 0; i < all.length; ++i)
                if (all[i].visible)
                    return all[i];
            return null;
        }
        // The row of the tree that shows this name.
        function row(page, text) {
            const names = findAll(page, "rowName", []);
            for (let i = 0; i < names.length; ++i)
                if (names[i].text === text && names[i].visible)
                    return names[i].parent.parent;
            return null;
        }
        // The chips on screen (a removed chip may linger until deleted).
        function chips(page) {
            return findAll(page, "chipName", []).filter(t => t.parent !== null && t.parent.parent !== null);
        }
        // A wheel's item, once the wheel has laid it out.
        function wheelItem(wheel, i) {
            tryVerify(() => wheel.itemAtIndex(i) !== null);
            return wheel.itemAtIndex(i);
        }
        // Where a wheel stands with item i in the middle.
        function centred(wheel, i) {
            return i * wheel.itemHeight - (wheel.height - wheel.itemHeight) / 2;
        }
        function chipTexts(page) {
            return chips(page).map(t => t.text).join(",");
        }
        // Opens the selector; the callback's values go to log.
        function openSelector(options, log) {
            const opener = createTemporaryObject(openerComponent, root);
            opener.done.connect(result => log.push(result));
            const panel = opener.showAddressSelectDialog(options);
            verify(panel !== null);
            compare(panel.title, "地区选择");
            this.panel = panel;
            const page = panel.contentArea.children[0];
            compare(page.objectName, "addressSelectorPage");
            return page;
        }

        function test_multiSelectTicksAndConfirms() {
            areaServer.answerTree();
            const log = [];
            const page = openSelector({ selectedAreaIds: "3201" }, log);
            tryCompare(page.pageModel, "isIdle", true, 5000);
            tryVerify(() => row(page, "浙江") !== null);
            compare(areaServer.lastPath(), "/api/user-service/area/getAreaTree");
            compare(page.pageModel.chipNames, ["南京"]);
            tryVerify(() => chipTexts(page) === "南京");
            verify(findVisible(page, "selectedStrip") !== null);
            compare(findVisible(page, "selectedStrip").height, 90);
            verify(!findVisible(page, "allBox").checked);

            // Rows are indented by depth; an open area shows the down arrow.
            const zhejiang = row(page, "浙江");
            compare(findVisible(zhejiang, "rowContent").x, 14);
            verify(String(findVisible(zhejiang, "rowArrow").source).endsWith("icon_arrow_right.svg"));
            mouseClick(findVisible(zhejiang, "rowBackground"), 400, 22);
            tryVerify(() => row(page, "杭州") !== null);
            compare(findVisible(row(page, "杭州"), "rowContent").x, 34);
            verify(String(findVisible(zhejiang, "rowArrow").source).endsWith("icon_arrow_down.svg"));

            mouseClick(findVisible(zhejiang, "rowBox"));
            compare(page.pageModel.chipNames, ["浙江", "南京"]);
            tryVerify(() => chipTexts(page) === "浙江,南京");
            verify(findVisible(row(page, "杭州"), "rowBox").checked);

            // The chip of 南京 goes, and with it the tick.
            mouseClick(chips(page)[1]);
            compare(page.pageModel.chipNames, ["浙江"]);
            tryVerify(() => chipTexts(page) === "浙江");

            mouseClick(findVisible(page, "confirmButton"));
            tryVerify(() => log.length === 1);
            const result = log[0];
            compare(result.length, 1);
            compare(result[0].text, "浙江");
            compare(result[0].id, "33");
            compare(result[0].nodes.length, 2);
            compare(result[0].nodes[1].text, "宁波");
        }

        function test_allRowTicksEverything() {
            areaServer.answerTree();
            const log = [];
            const page = openSelector({}, log);
            tryCompare(page.pageModel, "isIdle", true, 5000);
            tryVerify(() => findVisible(page, "allBox") !== null);
            mouseClick(findVisible(page, "allRow"));
            compare(page.pageModel.chipNames, ["浙江", "江苏", "海南"]);
            tryVerify(() => chipTexts(page) === "浙江,江苏,海南");
            verify(findVisible(page, "allBox").checked);
            mouseClick(findVisible(page, "allBox"));
            compare(page.pageModel.chipNames, []);
            tryVerify(() => chipTexts(page) === "");
            mouseClick(findVisible(page, "cancelButton"));
            tryVerify(() => log.length === 1);
            compare(log[0], undefined);
        }

        function test_singleSelectPicksProvinceAndCity() {
            areaServer.answerTree();
            const log = [];
            const page = openSelector({ isSingle: true, isWithParent: true }, log);
            tryCompare(page.pageModel, "isIdle", true, 5000);
            tryVerify(() => row(page, "江苏") !== null);
            compare(areaServer.lastPath(), "/api/user-service/area/getSimpleAreaTree");
            compare(findVisible(page, "selectedStrip"), null);
            compare(findVisible(page, "allRow"), null);
            compare(findVisible(page, "confirmButton"), null);
            compare(findVisible(row(page, "江苏"), "rowBox"), null);

            mouseClick(findVisible(row(page, "江苏"), "rowName"));
            tryVerify(() => row(page, "苏州") !== null);
            compare(log.length, 0);
            mouseClick(findVisible(row(page, "苏州"), "rowName"));
            tryVerify(() => log.length === 1);
            const result = log[0];
            compare(result.length, 1);
            compare(result[0].text, "江苏");
            compare(result[0].nodes[0].text, "苏州");
        }

        function test_selectorStatesRetry_data() {
            return [
                { tag: "empty", answer: "empty", title: "暂无数据" },
                { tag: "failure", answer: "failure", title: "" }
            ];
        }
        function test_selectorStatesRetry(data) {
            if (data.answer === "empty")
                areaServer.answerEmpty();
            else
                areaServer.answerFailure();
            const page = openSelector({}, []);
            tryCompare(page.pageModel, "isBusy", false, 5000);
            const title = findVisible(page, "stateTitle");
            verify(title !== null);
            compare(title.text, data.title !== "" ? data.title : page.pageModel.errorTitle);
            const retry = findVisible(page, "stateButton");
            compare(retry.text, "重试");
            areaServer.answerTree();
            mouseClick(retry);
            tryCompare(page.pageModel, "isIdle", true, 5000);
            tryVerify(() => row(page, "海南") !== null);
        }

        function test_wheelPickerReportsThePath() {
            areaServer.answerTree();
            const picker = createTemporaryObject(pickerComponent, root);
            const spy = createTemporaryObject(spyComponent, root, { target: picker, signalName: "pathNamesChanged" });
            tryCompare(picker.listModel, "isIdle", true, 5000);
            const first = findVisible(picker, "firstWheel");
            const second = findVisible(picker, "secondWheel");
            const third = findVisible(picker, "thirdWheel");
            compare(first.width, 130);
            tryCompare(first, "count", 3);
            compare(second.count, 2);
            compare(third.count, 2);
            compare(spy.count, 0);

            mouseClick(wheelItem(first, 1));
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], "江苏-南京-玄武");
            compare(spy.signalArguments[0][1].length, 3);
            compare(spy.signalArguments[0][1][2].id, "320102");
            compare(second.count, 2);
            compare(third.count, 1);

            mouseClick(wheelItem(second, 1));
            compare(spy.signalArguments[1][0], "江苏-苏州");
            compare(third.count, 0);
            tryCompare(second, "contentY", centred(second, 1));

            // Back on the first wheel: the second glides back to its first item.
            mouseClick(wheelItem(first, 0));
            compare(spy.signalArguments[2][0], "浙江-杭州-西湖");
            compare(second.currentIndex, 0);
            compare(second.contentY, centred(second, 1));
            tryCompare(second, "contentY", centred(second, 0));
            compare(third.count, 2);

            mouseClick(wheelItem(first, 2));
            compare(spy.signalArguments[3][0], "");
            compare(spy.signalArguments[3][1].length, 0);
            compare(second.count, 0);
        }

        // One notch of the mouse wheel turns one row, and reports it as a tap would.
        function test_wheelNotchTurnsOneRow() {
            areaServer.answerTree();
            const picker = createTemporaryObject(pickerComponent, root);
            const spy = createTemporaryObject(spyComponent, root, { target: picker, signalName: "pathNamesChanged" });
            tryCompare(picker.listModel, "isIdle", true, 5000);
            const first = findVisible(picker, "firstWheel");
            tryCompare(first, "count", 3);
            compare(first.currentIndex, 0);
            mouseWheel(first, first.width / 2, first.height / 2, 0, -120);
            compare(first.currentIndex, 1);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], "江苏-南京-玄武");
            tryCompare(first, "contentY", centred(first, 1));
            mouseWheel(first, first.width / 2, first.height / 2, 0, 120);
            compare(first.currentIndex, 0);
            mouseWheel(first, first.width / 2, first.height / 2, 0, 120);
            compare(first.currentIndex, 0, "stops at the first row");
            compare(spy.count, 2);
        }

        function test_wheelPickerStatesRetry_data() {
            return [
                { tag: "empty", answer: "empty", title: "暂无可选的地址信息" },
                { tag: "failure", answer: "failure", title: "" }
            ];
        }
        function test_wheelPickerStatesRetry(data) {
            if (data.answer === "empty")
                areaServer.answerEmpty();
            else
                areaServer.answerFailure();
            const picker = createTemporaryObject(pickerComponent, root);
            tryCompare(picker.listModel, "isBusy", false, 5000);
            compare(picker.wheels.visible, false);
            const title = findVisible(picker, "stateTitle");
            compare(title.text, data.title !== "" ? data.title : picker.listModel.errorTitle);
            const retry = findVisible(picker, "stateButton");
            compare(retry.text, "重试");
            areaServer.answerTree();
            mouseClick(retry);
            tryCompare(picker.listModel, "isIdle", true, 5000);
            verify(picker.wheels.visible);
            tryCompare(findVisible(picker, "firstWheel"), "count", 3);
        }
    }
}
