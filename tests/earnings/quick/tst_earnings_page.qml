import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// The earnings screens of the personal centre against the local platform, signed in as the
// demo mediator (two personal cards and an organisation card, withdrawable subsidies, one
// application under review, paid records).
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
        name: "EarningsPages"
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
        // The page of the panel on top once it has slid in.
        function panelPage(name) {
            const panels = host.panels;
            const panel = panels.length > 0 ? panels[panels.length - 1] : null;
            const top = panel && panel.opened ? panel.page : null;
            return top && top.objectName === name ? top : null;
        }
        function waitPanel(name) {
            let page = null;
            tryVerify(function () { page = panelPage(name); return page !== null }, 5000, name);
            return page;
        }
        function cleanup() {
            host.closeAll();
        }

        // The card body lists the personal cards masked; a card opens in full.
        function test_a_bankCards() {
            const mine = openMine();
            mouseClick(findByName(mine, "mineMenu3"));
            const page = findByName(mine, "bankCardPage");
            verify(page !== null);
            tryVerify(function () { return page.cardModel.isIdle && page.cardModel.list.count === 2 }, 10000);
            const list = findByName(page, "bankCardList");
            tryVerify(function () { return findByName(list, "maskedCardNo") !== null }, 5000);
            compare(findByName(list, "maskedCardNo").text.indexOf("**** **** **** "), 0);
            mouseClick(findByName(list, "maskedCardNo"));
            const detail = waitPanel("bankCardDetailPage");
            verify(/^(\d{4} )+\d*$/.test(findByName(detail, "groupedCardNo").text));
            // Escape closes it after its slide-out, so nothing of it is left over the page.
            keyClick(Qt.Key_Escape);
            tryVerify(function () { return host.panels.length === 0 }, 5000);
            mouseClick(findByName(page, "addBankCardRow"));
            const form = waitPanel("bankCardAddPage");
            const field = findByName(findByName(form, "cardNoField"), "rowField");
            field.forceActiveFocus();
            keyClick(Qt.Key_6); keyClick(Qt.Key_2); keyClick(Qt.Key_2); keyClick(Qt.Key_2);
            keyClick(Qt.Key_A); keyClick(Qt.Key_0);
            compare(field.text, "6222 0");
            // Nothing else filled: the first missing field is told and the form stays.
            mouseClick(findByName(findByName(form, "addCardConfirm"), "bottomButton"));
            verify(panelPage("bankCardAddPage") !== null);
        }

        // "立即提现": tick a case, "提现", the first card, "确认提交"; the figures follow.
        function test_b_withdraw() {
            const mine = openMine();
            const before = findByName(mine, "withdrawableAmount").text;
            mouseClick(findByName(mine, "cashOutButton"));
            const apply = waitPanel("cashOutApplyPage");
            tryVerify(function () { return apply.cashModel.isIdle && apply.cashModel.list.count > 0 }, 10000);
            const list = findByName(apply, "cashOutList");
            tryVerify(function () { return findByName(list, "caseCheck") !== null }, 5000);
            // A tap on a case ticks it and reaches nothing under the panel (the bills card's
            // tiles lie beneath the cases).
            for (let i = 0; i < 2; ++i) {
                const item = list.itemAtIndex(i);
                mouseClick(item, item.width / 2, item.height / 2);
            }
            compare(host.panels.length, 1);
            compare(apply.cashModel.checkedCount, 2);
            mouseClick(list.itemAtIndex(1), list.itemAtIndex(1).width / 2, 20);
            compare(apply.cashModel.checkedCount, 1);
            compare(host.panels.length, 1);
            verify(findByName(apply, "cashOutTotal").text !== "0.00");
            mouseClick(findByName(apply, "withdrawButton"));
            const card = waitPanel("cashOutCardPage");
            tryVerify(function () { return card.cardModel.hasCard }, 10000);
            compare(findByName(card, "applyAmount").text, findByName(apply, "cashOutTotal").text);
            const firstTitle = findByName(card, "currentCardTitle").text;
            verify(firstTitle.indexOf("（") > 0);
            // The selection dialog offers the personal cards; the second becomes the card.
            mouseClick(findByName(card, "cardRow"));
            let choice = null;
            tryVerify(function () { choice = findByName(root.parent, "bankChoice1"); return choice !== null }, 10000);
            verify(findByName(root.parent, "bankChoice2") === null);
            verify(findByName(root.parent, "bankChoiceAdd") !== null);
            mouseClick(choice);
            tryVerify(function () { return findByName(card, "currentCardTitle").text !== firstTitle }, 5000);
            mouseClick(findByName(findByName(card, "applySubmit"), "bottomButton"));
            waitPanel("cashOutApplyPage");
            tryVerify(function () { return findByName(mine, "withdrawableAmount").text !== before }, 10000);
        }

        // "审核中" lists the applications; withdrawing one takes it off the list.
        function test_c_review() {
            const mine = openMine();
            mouseClick(findByName(mine, "inReviewAmount"));
            const review = waitPanel("cashReviewPage");
            tryVerify(function () { return review.reviewModel.isIdle && review.reviewModel.list.count > 0 }, 10000);
            const count = review.reviewModel.list.count;
            const list = findByName(review, "cashReviewList");
            tryVerify(function () { return findByName(list, "cancelCashOut") !== null }, 5000);
            mouseClick(findByName(list, "cancelCashOut"));
            tryVerify(function () { return review.reviewModel.list.count === count - 1 }, 10000);
        }

        // "累计提现" lists the paid cases; one opens its payouts.
        function test_d_paidRecords() {
            const mine = openMine();
            mouseClick(findByName(mine, "withdrawnAmount"));
            const log = waitPanel("cashOutLogPage");
            tryVerify(function () { return log.logModel.isIdle && log.logModel.list.count > 0 }, 10000);
        }

        // "机构账单": the first organisation open with its ranking.
        function test_e_organBill() {
            const mine = openMine();
            mouseClick(findByName(mine, "mineMenu2"));
            const page = findByName(mine, "organBillPage");
            tryVerify(function () { return page.billModel.isIdle && page.billModel.list.count > 0 }, 10000);
            tryVerify(function () { return findByName(page, "rankCell") !== null }, 5000);
            verify(findByName(page, "rankAmount").text.endsWith("元"));
        }
    }
}
