km_area_sources(
    CXX
        address_book_models.cpp address_book_models.h
        company_create_models.cpp company_create_models.h
        join_models.cpp join_models.h
    QML
        AddressBookEntry.qml
        AddressBookPage.qml
        AddressListSearchPage.qml
        ApplyManagerPage.qml
        CompanyInfoPage.qml
        CompanyInfoEditPage.qml
        CompanyJoinReviewPage.qml
        CompanyReviewDetailPage.qml
        CreateCompanyPage.qml
        CreationInfoReviewWidget.qml
        JoinCompanyPage.qml
        JoinCompanyReviewListPage.qml
        MainInfoWidget.qml
        MemberAvatar.qml
        MemberInfoPage.qml
        OrganSearchPage.qml
        OrganizationRow.qml
        ReviewStatusCard.qml)
