km_area_sources(
    CXX
        repayment_list_model.cpp repayment_list_model.h
    QML
        RepaymentCard.qml
        RepaymentGrid.qml
        RepaymentListPage.qml
        RepaymentNoteBody.qml
        RepaymentNoteCard.qml
        RepaymentNotePage.qml
        RepaymentToolbar.qml)
