#pragma once

#include "http/router.h"

// One registration function per path family of the REST interface.
void registerEmployeeAppRoutes(Router& r);    // /user-service/employeeAppI/
void registerEmployeeRoutes(Router& r);       // /user-service/employeeI/
void registerAccountRoutes(Router& r);        // login records, phone change, account cancellation
void registerCompanyRoutes(Router& r);        // /user-service/companyI/, /open-api/companyInfo/
void registerCertificationRoutes(Router& r);  // /user-service/certification/
void registerIdCardRoutes(Router& r);         // companyI/ identity-card recognition
void registerExpenditureRoutes(Router& r);    // /order-service/expenditureBill/: earnings
void registerWithdrawalRoutes(Router& r);     // /order-service/withdrawalApply/
void registerBankCardRoutes(Router& r);   // /user-service/bankCard/, /transfer-service/bankInfo/
void registerMsgRecordRoutes(Router& r);  // /msg-service/msgRecord/
void registerVersionRoutes(Router& r);    // /version-service/version/
void registerFileRoutes(Router& r);       // /file-service/
void registerPersonMediateRoutes(Router& r);  // /order-service/personMediate/: the case desk
void registerCaseDetailRoutes(Router& r);     // /order-service/personMediate/: one case
void registerCaseReviewRoutes(
    Router& r);  // personMediate/ reviews, /order-service/caseReviewRecord/
void registerCaseUpdateRoutes(Router& r);        // personMediate/ agreement state, submission
void registerContractRoutes(Router& r);          // /order-service/contract/: payees
void registerRepaymentInfoRoutes(Router& r);     // /order-service/repaymentInfo/
void registerEmergencyContactRoutes(Router& r);  // /case-service/emergencyContact/
void registerDebtorRoutes(Router& r);            // /case-service/debtor/
void registerAreaRoutes(Router& r);              // /user-service/area/
void registerHomeRoutes(Router& r);              // /order-service/caseInfoI/: home figures
void registerNewsRoutes(Router& r);              // /user-service/informationI/: news
void registerJoinRequestRoutes(Router& r);       // todoEmployeeAppI/, todoemployeeI/, join history
void registerCompanyCreationRoutes(Router& r);   // todoCompany/ creation requests, licences
void registerAddressBookRoutes(Router& r);       // employeeAppI/ organisations with their members
void registerMembershipRoutes(Router& r);        // employeeAppI/ leaving, removal, administrators
void registerTestControlRoutes(Router& r);       // /test-control/, only with --test-control

inline constexpr RouteFamily kApiFamilies[] = {
    registerEmployeeAppRoutes,   registerEmployeeRoutes,
    registerCompanyRoutes,       registerCertificationRoutes,
    registerMsgRecordRoutes,     registerVersionRoutes,
    registerFileRoutes,          registerPersonMediateRoutes,
    registerCaseDetailRoutes,    registerCaseReviewRoutes,
    registerCaseUpdateRoutes,    registerContractRoutes,
    registerRepaymentInfoRoutes, registerEmergencyContactRoutes,
    registerDebtorRoutes,        registerAreaRoutes,
    registerHomeRoutes,          registerNewsRoutes,
    registerJoinRequestRoutes,   registerAddressBookRoutes,
    registerMembershipRoutes,    registerIdCardRoutes,
    registerExpenditureRoutes,   registerBankCardRoutes,
    registerWithdrawalRoutes,    registerCompanyCreationRoutes,
    registerAccountRoutes,
};
