import QtQuick
// The case detail of LC2024050017 with the mediation record editor open.
CaseDesk { tab: 1; panel: "detail"; detailCaseNo: "LC2024050017"; detailRecord: true }
