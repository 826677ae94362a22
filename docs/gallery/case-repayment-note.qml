import QtQuick
// The "还款" view with the first plan's repayment note open.
CaseDesk { tab: 0; panel: "note" }
