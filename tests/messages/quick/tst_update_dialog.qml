import QtQuick
import QtQuick.Controls
import QtTest
import Kestrelmed

Item {
    id: root
    width: 900
    height: 700

    Component {
        id: dialogComponent
        UpdateDialog {}
    }

    TestCase {
        name: "UpdateDialog"
        when: windowShown

        function openDialog(info) {
            const dialog = createTemporaryObject(dialogComponent, root, { info: info });
            verify(dialog);
            dialog.open();
            tryCompare(dialog, "opened", true);
            // The buttons are placed when the next frame is drawn; a click before lands nowhere.
            waitForRendering(dialog.contentItem);
            return dialog;
        }

        function findNamed(item, name) {
            if (!item) return null;
            if (item.objectName === name) return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name);
                if (found) return found;
            }
            return null;
        }

        function test_forcedShowsOnlyUpdateAndNeverCloses() {
            const dialog = openDialog(forcedInfo);
            compare(findNamed(dialog.contentItem, "updateTitle").text, "系统升级");
            compare(findNamed(dialog.contentItem, "updateContent").text, "1. 修复已知问题");
            const cancel = findNamed(dialog.contentItem, "updateCancel");
            const confirm = findNamed(dialog.contentItem, "updateConfirm");
            verify(!cancel.visible);
            verify(confirm.visible);
            compare(confirm.contentItem.text, "立即更新");

            // A popup applies its close policy while the event is delivered: had either
            // closed it, it would no longer count as opened here.
            keyClick(Qt.Key_Escape);
            mouseClick(root, 10, 10);
            verify(dialog.opened);
            verify(dialog.visible);

            const before = openedUrls.urls.length;
            mouseClick(confirm);
            compare(openedUrls.urls.length, before + 1);
            compare(openedUrls.urls[before], "https://www.kestrelmed.cn/download/kestrelmed");
            verify(dialog.opened);
        }

        function test_optionalClosesOnEscapeAndCancelButNotOutside() {
            let dialog = openDialog(optionalInfo);
            verify(findNamed(dialog.contentItem, "updateCancel").visible);
            mouseClick(root, 10, 10);
            verify(dialog.opened);
            keyClick(Qt.Key_Escape);
            tryCompare(dialog, "visible", false);

            dialog = openDialog(optionalInfo);
            const cancel = findNamed(dialog.contentItem, "updateCancel");
            mouseClick(cancel);
            tryCompare(dialog, "visible", false);
        }
    }
}
