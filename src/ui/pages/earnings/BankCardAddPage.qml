import QtQuick
import QtQuick.Controls
import Kestrelmed

// "添加银行卡": five required fields and "确认"; closes with true once the card is added.
Rectangle {
    id: root
    objectName: "bankCardAddPage"
    property alias form: form
    signal done(var result)

    color: ThemeModel.fieldLineColor

    BankCardAddModel {
        id: form
        onAdded: root.done(true)
    }
    RightPanel {
        id: bankPanel
        objectName: "bankOrganPanel"
        title: "选择开户行"
        widthFactor: 3
        component: Component { BankOrganChoosePage {} }
        onClosed: result => { if (result) form.setBank(result) }
    }
    AddressSelectDialog {
        id: areas
        onDone: result => { if (result) form.setArea(result) }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: confirm.top }
        contentHeight: card.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        CardWidget {
            id: card
            x: 16; y: 16
            width: parent.width - 32
            Column {
                width: parent.width
                bottomPadding: 12
                VerticalTitleTextFieldItem {
                    objectName: "accountNameField"
                    title: "开户名"
                    hint: "请输入"
                    textLength: 30
                    text: form.bankAccountName
                    field.onTextEdited: form.bankAccountName = field.text
                }
                VerticalTitleTextFieldItem {
                    id: cardNo
                    objectName: "cardNoField"
                    title: "银行卡号"
                    hint: "请输入"
                    textLength: 32
                    text: form.bankCardNo
                    field.inputMethodHints: Qt.ImhDigitsOnly
                    field.onTextEdited: {
                        form.bankCardNo = cardNo.field.text;
                        cardNo.field.cursorPosition = cardNo.field.length;
                    }
                }
                VerticalTitleTextFieldItem {
                    objectName: "bankField"
                    title: "开户行"
                    hint: "请选择"
                    readOnlyTap: true
                    text: form.bankName
                    onTapped: bankPanel.open()
                }
                VerticalTitleTextFieldItem {
                    objectName: "openBankField"
                    title: "开户行支行名称"
                    hint: "请输入"
                    textLength: 30
                    text: form.openBank
                    field.onTextEdited: form.openBank = field.text
                }
                VerticalTitleTextFieldItem {
                    objectName: "areaField"
                    title: "开户行支行所在地"
                    hint: "请选择"
                    readOnlyTap: true
                    text: form.areaText
                    onTapped: {
                        root.forceActiveFocus();
                        areas.showAddressSelectDialog({ isSingle: true, isWithParent: true });
                    }
                }
            }
        }
    }
    AppBottomButton {
        id: confirm
        objectName: "addCardConfirm"
        anchors.bottom: parent.bottom
        text: "确认"
        loading: form.actionRunning
        onClicked: form.submit()
    }
}
