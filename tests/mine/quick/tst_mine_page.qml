import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// The personal centre in the root frame against the local platform, signed in as the demo
// mediator (certified, with an electronic certificate and earnings).
Item {
    id: root
    width: 1500
    height: 900

    TabPage { id: frame; anchors.fill: parent; connectSocket: false }
    RightWindowHost {
        id: host
        Component.onCompleted: DialogHelper.host = host
    }

    TestCase {
        name: "MinePage"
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
        function openMine() {
            frame.changeSelectPage(4);
            let mine = null;
            tryVerify(function () { mine = findByName(frame, "minePage"); return mine !== null }, 5000);
            tryVerify(function () { return findByName(mine, "withdrawableAmount").text !== "0.00" }, 10000);
            return mine;
        }
        // The page of the panel on top once it has slid in: a tap during the slide can land
        // outside it, which closes it.
        function panelPage(name) {
            const panels = host.panels;
            const panel = panels.length > 0 ? panels[panels.length - 1] : null;
            const top = panel && panel.opened ? panel.page : null;
            return top && top.objectName === name ? top : null;
        }
        function cleanup() {
            host.closeAll();
        }

        // Who the user is, the figures, the menu's statuses and the certificate's pictures.
        function test_centre() {
            const mine = openMine();
            compare(findByName(mine, "mineName").text, "周明远");
            verify(findByName(mine, "mineOrganisations").text.indexOf(",") > 0);
            compare(findByName(mine, "mineOrderStatus").text, "接单中");
            compare(mine.mineModel.menu[0].status, "使用中");
            compare(mine.mineModel.menu[1].status, "已完成资质认证");
            const certificate = findByName(mine, "electronicCertificatePage");
            tryVerify(function () { return certificate.certificateModel.isIdle }, 10000);
            const front = findByName(certificate, "frontPicture");
            tryVerify(function () { return front.status === Image.Ready }, 10000, "front decoded");
            verify(front.implicitWidth > 0);
            verify(findByName(certificate, "backDownload") !== null);
            // Entry 5 shows its body and keeps it across reloads of the figures.
            mouseClick(findByName(mine, "mineMenu5"));
            compare(mine.mineModel.selectedIndex, 5);
            mine.mineModel.initData();
            compare(mine.mineModel.selectedIndex, 5);
            mouseClick(findByName(mine, "mineMenu0"));
        }

        // "资质认证" opens its panel on the passed record; "变更认证" starts again from step 1
        // with the record's values.
        function test_certification() {
            const mine = openMine();
            mouseClick(findByName(mine, "mineMenu1"));
            compare(mine.mineModel.selectedIndex, 0);
            let page = null;
            tryVerify(function () { page = panelPage("certificationPage"); return page !== null }, 5000);
            tryVerify(function () { return page.certificationModel.isIdle }, 10000);
            compare(findByName(page, "statusLabel").text, "认证成功");
            const action = findByName(page, "statusAction");
            compare(action.text, "变更认证");
            mouseClick(findByName(action, "bottomButton"));
            tryVerify(function () { return page.certificationModel.isIdle && page.certificationModel.showsSteps }, 10000);
            const step1 = findByName(page, "certificationIdCardPage");
            verify(step1 !== null);
            verify(findByName(step1, "cardNoField").text.length === 18);
            verify(findByName(findByName(step1, "step1"), "stepCircle").color === Qt.color("#F51B1B"));
            verify(findByName(findByName(step1, "step2"), "stepCircle").color === Qt.color("#D6D7DC"));
        }

        // The personal details: a certified user's name is locked; the description is edited in
        // its own panel and saved.
        function test_personalDetails() {
            const mine = openMine();
            mouseClick(findByName(mine, "editPersonInfo"));
            let info = null;
            tryVerify(function () { info = panelPage("personInfoPage"); return info !== null }, 5000);
            compare(findByName(findByName(info, "infoRow_name"), "infoValue").text, "周明远");
            mouseClick(findByName(info, "infoRow_name"));
            verify(panelPage("infoAttributeEditPage") === null);
            mouseClick(findByName(info, "infoRow_description"));
            let editor = null;
            tryVerify(function () { editor = panelPage("infoAttributeEditPage"); return editor !== null }, 5000);
            const text = "十年金融纠纷调解经验 " + Date.now() % 1000;
            editor.editModel.text = text;
            mouseClick(findByName(findByName(editor, "attributeConfirm"), "bottomButton"));
            tryVerify(function () { return panelPage("personInfoPage") !== null }, 5000);
            tryVerify(function () { return !info.infoModel.actionRunning && info.infoModel.description === text }, 10000);
            tryVerify(function () { return findByName(mine, "mineDescription").text === text }, 10000);
        }
    }
}
