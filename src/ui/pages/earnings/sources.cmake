km_area_sources(
    CXX
        bank_card_models.cpp bank_card_models.h
        cash_models.cpp cash_models.h
    QML
        BankCardAddPage.qml
        BankCardAddVerifyPhonePage.qml
        BankCardDetailPage.qml
        BankCardItem.qml
        BankCardPage.qml
        BankOrganChoosePage.qml
        CashOutApplyPage.qml
        CashOutCardPage.qml
        CashOutItem.qml
        CashOutLogDetailPage.qml
        CashOutLogPage.qml
        CashReviewPage.qml
        OrganBillPage.qml)
