import QtQuick
// The case detail of LC2024050017, view info.
CaseDesk { tab: 1; panel: "detail"; detailCaseNo: "LC2024050017"; detailMenu: 0 }
