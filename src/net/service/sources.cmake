km_area_sources(
    CXX
        address_service.cpp address_service.h
        app_version_service.cpp app_version_service.h
        bank_card_service.cpp bank_card_service.h
        case_service.cpp case_service.h
        expenditure_service.cpp expenditure_service.h
        file_service.cpp file_service.h
        mediate_service.cpp mediate_service.h
        mediation_contact_service.cpp mediation_contact_service.h
        information_service.cpp information_service.h
        message_service.cpp message_service.h
        open_service.cpp open_service.h
        user_service.cpp user_service.h
        withdrawal_apply_service.cpp withdrawal_apply_service.h)
