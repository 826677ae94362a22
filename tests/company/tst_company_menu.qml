import QtQuick
import QtTest
import Kestrelmed

Item {
    id: root
    width: 900
    height: 700

    CompanyChip {
        id: chip
        x: 600
        y: 20
    }

    TestCase {
        name: "CompanyMenu"
        when: windowShown

        function test_listsAndSwitches() {
            compare(CompanySelectModel.count, 3)
            compare(CompanySelectModel.selectedId, "10001")
            compare(findChild(chip, "companyChipText").text, "岚川市江北区人民调解委员会")

            const menu = findChild(chip, "companyMenu")
            mouseClick(chip)
            tryCompare(menu, "opened", true)
            // Default place: top-right corner 20 from the right edge, 70 from the top.
            compare(menu.y, 70)
            compare(menu.x + menu.width, root.width - 20)

            const first = findChild(menu.contentItem, "companyMenuItem0")
            const second = findChild(menu.contentItem, "companyMenuItem1")
            verify(first && second)
            compare(first.height, 48)
            compare(findChild(first, "companyMenuLabel").text, "岚川市江北区人民调解委员会")
            compare(findChild(second, "companyMenuLabel").text, "岚川市金融纠纷人民调解中心")
            verify(first.selected)
            verify(!second.selected)

            const changes = CompanySelectModel.revision
            mouseClick(second)
            tryCompare(menu, "opened", false)
            compare(CompanySelectModel.selectedId, "10002")
            compare(CompanySelectModel.revision, changes + 1)
            compare(findChild(chip, "companyChipText").text, "岚川市金融纠纷人民调解中心")

            // Dismissed without a choice: nothing changes.
            mouseClick(chip)
            tryCompare(menu, "opened", true)
            verify(findChild(menu.contentItem, "companyMenuItem1").selected)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "opened", false)
            compare(CompanySelectModel.selectedId, "10002")
        }

        function test_noOrganisationsNoMenu() {
            CompanySelectModel.reset()
            compare(findChild(chip, "companyChipText").text, "请先加入机构")
            const menu = findChild(chip, "companyMenu")
            mouseClick(chip)
            verify(!menu.opened)
            // The tap still reloads: the organisations come back for the next tap.
            tryCompare(CompanySelectModel, "count", 3)
            verify(!menu.opened)
        }
    }
}
