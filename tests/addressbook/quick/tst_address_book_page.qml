import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

// The address book tab in the root frame against the local platform, signed in as the demo
// mediator (administrator of 10001, where 何婷's request is pending).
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
        name: "AddressBookPage"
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
        function openBook() {
            frame.changeSelectPage(2);
            let book = null;
            tryVerify(function () { book = findByName(frame, "addressBookPage"); return book !== null }, 5000);
            tryVerify(function () { return !book.addressBook.isBusy && book.addressBook.list.count > 0 }, 10000);
            return book;
        }
        // The page of the right-hand panel open on top, when it is the one named.
        function panelPage(name) {
            const panels = host.panels;
            const top = panels.length > 0 ? panels[panels.length - 1].page : null;
            return top && top.objectName === name ? top : null;
        }
        function cleanup() {
            host.closeAll();
            // A form left with input would ask before every later choice.
            const book = findByName(frame, "addressBookPage");
            if (book) book.addressBook.chooseNow(0);
        }

        // An organisation's pane shows its members; its administrators see the pending requests.
        function test_organisationPaneAndNewMembers() {
            const book = openBook();
            mouseClick(findByName(book, "organisationEntry0"));
            compare(book.addressBook.chosenEntry, 3);
            const pane = findByName(book, "companyInfoPage");
            verify(pane !== null);
            tryVerify(function () { return findByName(pane, "companyName").text !== "" }, 10000);
            verify(findByName(pane, "memberRow") !== null);

            // 10001 is where the demo mediator administers: choose it.
            let entry = -1;
            for (let i = 0; i < book.addressBook.list.count; ++i)
                if (book.addressBook.list.get(i).companyId === "10001") entry = i + 3;
            verify(entry >= 3);
            mouseClick(findByName(book, "organisationEntry" + (entry - 3)));
            compare(book.addressBook.chosenEntry, entry);
            // The pane is made afresh with each load of the book: look for the current one.
            tryVerify(function () {
                const admin = findByName(book, "companyInfoPage");
                return admin && admin.manager && findByName(admin, "applyBadge") !== null;
            }, 10000, "pending count");
            mouseClick(findByName(findByName(book, "companyInfoPage"), "newMembersButton"));
            let manager = null;
            tryVerify(function () { manager = panelPage("applyManagerPage"); return manager !== null }, 5000);
            tryVerify(function () { return manager.applyModel.isIdle }, 10000);
            verify(findByName(manager, "applyRow") !== null);
        }

        // The history shows each request's state and opens its result page.
        function test_historyOpensResult() {
            const book = openBook();
            mouseClick(findByName(book, "fixedEntry2"));
            // The pane is made afresh when the book reloads: wait for the book to settle.
            tryVerify(function () { return !book.addressBook.loading }, 10000);
            let history = null;
            tryVerify(function () {
                history = findByName(book, "joinCompanyReviewListPage");
                return history !== null && history.applyModel.isIdle;
            }, 10000);
            const card = findByName(history, "applyCard");
            verify(card !== null);
            const status = findByName(card, "applyStatus");
            mouseClick(card);
            // A creation request or a join request, whichever comes first.
            let result = null;
            tryVerify(function () {
                result = panelPage("companyJoinReviewPage") || panelPage("companyReviewDetailPage");
                return result !== null;
            }, 5000);
            tryVerify(function () { return result.reviewModel.isIdle }, 10000);
            compare(findByName(result, "reviewTitle").text, status.text);
        }

        function organisationPane(book, companyId) {
            let entry = -1;
            for (let i = 0; i < book.addressBook.list.count; ++i)
                if (book.addressBook.list.get(i).companyId === companyId) entry = i;
            verify(entry >= 0);
            tryVerify(function () { return !book.addressBook.loading }, 10000);
            mouseClick(findByName(book, "organisationEntry" + entry));
            let pane = null;
            tryVerify(function () { pane = findByName(book, "companyInfoPage"); return pane && pane.manager }, 10000);
            tryVerify(function () { return !book.addressBook.loading }, 10000);
            return findByName(book, "companyInfoPage");
        }

        // The form asks for what is missing, sends a complete request and shows it as waiting;
        // the history withdraws it.
        function test_createAndWithdraw() {
            const book = openBook();
            mouseClick(findByName(book, "fixedEntry1"));
            let form = null;
            tryVerify(function () { form = findByName(book, "mainInfoWidget"); return form !== null }, 10000);
            const model = form.form;
            // The super administrator's block follows the choice (the demo mediator is not
            // real-name authenticated on the local platform, or it never shows).
            const withBlock = model.showsAdminBlock;
            mouseClick(findByName(form, "corporateChoice"));
            verify(!model.selectedCurrentCreator);
            verify(findByName(form, "adminFields") === null);
            mouseClick(findByName(form, "creatorChoice"));
            compare(findByName(form, "adminFields") !== null, withBlock);
            mouseClick(findByName(form, "corporateChoice"));

            model.companyName = "江南人民调解委员会";
            model.companyNickName = "江南调委会";
            model.corporateName = "陈立";
            model.corporatePhone = "13912345678";
            model.corporateIdCard = "11010119900307002X";
            model.chooseCorporateValidity(new Date(2040, 0, 1));
            compare(findByName(form, "corporateChoice").label, "负责人(陈立)");
            verify(book.addressBook.creation.isEditing());
            const areasField = findByName(form, "areasField");
            mouseClick(areasField.field);
            let selector = null;
            tryVerify(function () { selector = panelPage("addressSelectorPage"); return selector !== null }, 5000);
            tryVerify(function () { return selector.pageModel.isIdle }, 10000);
            selector.pageModel.toggleTick(0);
            selector.pageModel.confirm();
            tryVerify(function () { return host.panels.length === 0 }, 5000);
            verify(model.areasText !== "");
            mouseClick(findByName(form, "createButton"));
            let page = findByName(book, "createCompanyPage");
            tryVerify(function () { return findByName(page, "pendingTitle") !== null }, 10000, "summary");
            verify(!book.addressBook.creation.isEditing());

            mouseClick(findByName(book, "fixedEntry2"));
            let history = null;
            tryVerify(function () { history = findByName(book, "joinCompanyReviewListPage"); return history !== null }, 5000);
            tryVerify(function () { return history.applyModel.isIdle }, 10000);
            mouseClick(findByName(history, "applyCard"));
            let result = null;
            tryVerify(function () { result = panelPage("companyReviewDetailPage"); return result !== null }, 5000);
            tryVerify(function () { return result.reviewModel.isIdle }, 10000);
            compare(findByName(result, "reviewTitle").text, "审核中");
            tryVerify(function () { return host.panels[host.panels.length - 1].opened }, 5000);
            mouseClick(findByName(result, "reviewButton"));
            tryVerify(function () { return host.panels.length === 0 }, 10000);
            tryVerify(function () { return history.applyModel.isIdle && findByName(history, "applyStatus").text === "已取消" }, 10000);
        }

        // "机构设置": the organisation's values, and hiding numbers switched on and off.
        function test_settings() {
            const book = openBook();
            const pane = organisationPane(book, "10001");
            mouseClick(findByName(pane, "settingsButton"));
            let edit = null;
            tryVerify(function () { edit = panelPage("companyInfoEditPage"); return edit !== null }, 5000);
            tryVerify(function () { return host.panels[host.panels.length - 1].opened }, 5000);
            compare(findByName(edit, "settingsRow").text.indexOf("统一社会信用代码："), 0);
            verify(findByName(edit, "areasValue").text !== "");
            const hide = findByName(edit, "hideMobileSwitch");
            const was = hide.checked;
            mouseClick(hide);
            tryVerify(function () { return !edit.infoModel.actionRunning && edit.infoModel.hidesMobile !== was }, 10000);
            compare(hide.checked, !was);
            mouseClick(hide);
            tryVerify(function () { return !edit.infoModel.actionRunning && edit.infoModel.hidesMobile === was }, 10000);
            compare(hide.checked, was);
        }

        // Joining: the pane opens without a search; a search lists 20 hits and more to load.
        function test_joinSearch() {
            const book = openBook();
            mouseClick(findByName(book, "fixedEntry0"));
            let join = null;
            tryVerify(function () { join = findByName(book, "joinCompanyPage"); return join !== null }, 5000);
            tryVerify(function () { return join.searchModel.isEmpty }, 5000, "no search yet");
            const box = findByName(join, "organisationSearch");
            box.text = "调解";
            box.submitted("调解");
            tryVerify(function () { return join.searchModel.isIdle }, 10000);
            compare(join.searchModel.list.count, 20);
            verify(findByName(join, "joinButton") !== null);
        }

        // The member search groups members by organisation and opens a member's page.
        function test_memberSearch() {
            const book = openBook();
            mouseClick(findByName(book, "memberSearchButton"));
            let search = null;
            tryVerify(function () { search = findByName(frame, "addressListSearchPage"); return search !== null }, 5000);
            tryVerify(function () { return search.searchModel.isIdle }, 10000);
            const cell = findByName(search, "memberCell");
            verify(cell !== null);
            tryCompare(frame.navigator(2), "busy", false);
            mouseClick(cell);
            let member = null;
            tryVerify(function () { member = panelPage("memberInfoPage"); return member !== null }, 5000);
            compare(findByName(member, "memberName").text, cell.modelData.employeeName);
            keyClick(Qt.Key_Escape);
            tryVerify(function () { return host.panels.length === 0 }, 5000);
            mouseClick(findByName(search, "appBarBack"));
            tryVerify(function () { return findByName(frame, "addressListSearchPage") === null }, 5000);
        }
    }
}
