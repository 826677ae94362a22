import QtQuick
// The "还款" view: the repayment plans.
CaseDesk { tab: 0; panel: "repayment" }
