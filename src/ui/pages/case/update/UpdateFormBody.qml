pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The cards of the update form and its two buttons; pickers are the page's.
Item {
    id: body
    required property ExternalMediateUpdateModel form
    signal cancelled()

    ChoiceSheet {
        id: paymentModes
        items: ["银行转账", "微信", "支付宝", "现金", "其他"]
        onChosen: index => body.form.choosePaymentMode(index)
    }
    ChoiceSheet {
        id: payees
        items: body.form.payeeNames
        onChosen: index => body.form.choosePayee(index)
    }
    DatePicker {
        id: datePicker
        onPicked: date => body.form.chooseDate(date)
    }

    InstallmentMethodDialog {
        id: installments
        current: body.form.instalments
        onChosen: count => body.form.chooseInstalments(count)
    }

    readonly property bool repayment: body.form.submitType === 2

    component Card: Rectangle {
        default property alias content: inner.data
        width: parent ? parent.width : 0
        height: inner.implicitHeight + 24
        radius: 6
        color: ThemeModel.surfaceColor
        Column {
            id: inner
            x: 16
            y: 12
            width: parent.width - 32
        }
    }

    TapHandler { onTapped: body.forceActiveFocus() }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top }
        contentHeight: cards.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: cards
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Card {
                CaseCellGrid { width: parent.width; columnWidth: 240; cells: body.form.caseCells }
            }
            Card {
                Row {
                    spacing: 20
                    height: 36
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "提交类型："
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 14
                    }
                    NoStateRoundCheckBox {
                        objectName: "typeRepayment"
                        anchors.verticalCenter: parent.verticalCenter
                        label: "登记还款"
                        selected: body.repayment
                        onToggled: { body.forceActiveFocus(); body.form.setSubmitType(2) }
                    }
                    NoStateRoundCheckBox {
                        objectName: "typeAgreement"
                        anchors.verticalCenter: parent.verticalCenter
                        label: "达成还款协议（司法公证）"
                        opacity: body.form.agreementReached ? 0.5 : 1
                        selected: !body.repayment
                        onToggled: { body.forceActiveFocus(); body.form.setSubmitType(1) }
                    }
                }
            }
            Card {
                visible: body.repayment
                VerticalTitleTextFieldItem {
                    title: "结清方式"
                    hint: "请选择结清方式"
                    readOnlyTap: true
                    enabled: !body.form.agreementReached
                    contentColor: body.form.agreementReached ? ThemeModel.greyColor : ThemeModel.strongTextColor
                    text: body.form.settleText
                    onTapped: installments.open()
                }
                VerticalTitleTextFieldItem {
                    title: "协议结清额"
                    inputType: InputType.Decimal
                    enabled: !body.form.agreementReached
                    contentColor: body.form.agreementReached ? ThemeModel.greyColor : ThemeModel.strongTextColor
                    text: body.form.agreedAmountText
                    field.onTextEdited: body.form.agreedAmountText = field.text
                }
            }
            Card {
                VerticalTitleTextFieldItem {
                    visible: body.repayment
                    title: "还款方式"
                    hint: "请选择还款方式"
                    readOnlyTap: true
                    text: body.form.paymentModeText
                    onTapped: paymentModes.open()
                }
                VerticalTitleTextFieldItem {
                    visible: body.repayment && body.form.bankMode
                    title: "还款账户"
                    showStar: false
                    text: body.form.accountText
                    field.onTextEdited: {
                        body.form.accountText = field.text;
                        field.text = body.form.accountText;
                        field.cursorPosition = field.text.length;
                    }
                }
                VerticalTitleTextFieldItem {
                    visible: !body.repayment
                    title: "结清方式"
                    hint: "请选择结清方式"
                    readOnlyTap: true
                    text: body.form.settleText
                    onTapped: installments.open()
                }
                VerticalTitleTextFieldItem {
                    title: "收款方"
                    hint: "请选择收款方"
                    readOnlyTap: true
                    text: body.form.payeeText
                    onTapped: payees.open()
                }
                VerticalTitleTextFieldItem {
                    visible: body.repayment
                    title: "还款金额"
                    inputType: InputType.Decimal
                    text: body.form.amountText
                    field.onTextEdited: body.form.amountText = field.text
                }
                VerticalTitleTextFieldItem {
                    visible: !body.repayment
                    title: "协议结清金额"
                    hint: "请输入协议结清额"
                    inputType: InputType.Decimal
                    text: body.form.agreedAmountText
                    field.onTextEdited: body.form.agreedAmountText = field.text
                }
                VerticalTitleTextFieldItem {
                    title: body.repayment ? "还款日期" : "协议结清期限"
                    hint: body.repayment ? "请选择还款日期" : "请选择协议结清期限"
                    readOnlyTap: true
                    showCalendar: true
                    text: body.repayment ? body.form.repaymentDateText : body.form.deadlineText
                    onTapped: datePicker.open()
                }
            }
            Card {
                FileUpdateItem {
                    objectName: "proofUpload"
                    visible: body.repayment
                    width: parent.width
                    title: "还款凭证"
                    required: true
                    controller: body.form.proofFiles
                }
                FileUpdateItem {
                    objectName: "notarisationUpload"
                    visible: !body.repayment
                    width: parent.width
                    title: "司法公证"
                    controller: body.form.notarisationFiles
                }
            }
        }
    }

    AppBottomButtons {
        id: buttons
        anchors.bottom: parent.bottom
        cancelText: "取消"
        confirmText: "提交"
        onCancelled: body.cancelled()
        onConfirmed: { body.forceActiveFocus(); body.form.submit() }
    }
}
