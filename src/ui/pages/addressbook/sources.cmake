km_area_sources(
    CXX
        address_book_models.cpp address_book_models.h
        join_models.cpp join_models.h
    QML
        AddressBookEntry.qml
        AddressBookPage.qml
        AddressListSearchPage.qml
        ApplyManagerPage.qml
        CompanyInfoPage.qml
        CompanyJoinReviewPage.qml
        JoinCompanyPage.qml
        JoinCompanyReviewListPage.qml
        MemberAvatar.qml
        MemberInfoPage.qml
        OrganSearchPage.qml
        OrganizationRow.qml)
