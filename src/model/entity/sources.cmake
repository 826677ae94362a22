km_area_sources(
    CXX
        account_records.cpp account_records.h
        address_info.cpp address_info.h
        app_remote_version_info.cpp app_remote_version_info.h
        bank_card_info.cpp bank_card_info.h
        case_records.cpp case_records.h
        case_review_info.cpp case_review_info.h
        case_status.cpp case_status.h
        certification_info.cpp certification_info.h
        common_annex.cpp common_annex.h
        company_creation.cpp company_creation.h
        company.cpp company.h
        earnings_records.cpp earnings_records.h
        external_mediation_info.cpp external_mediation_info.h
        file_upload_info.cpp file_upload_info.h
        image_code_info.h
        mediation_contact_info.cpp mediation_contact_info.h
        information_info.cpp information_info.h
        mediation_performance_info.cpp mediation_performance_info.h
        message_info.cpp message_info.h
        organization_records.cpp organization_records.h
        record_readers.h
        update_records.cpp update_records.h
        user_info.cpp user_info.h)
