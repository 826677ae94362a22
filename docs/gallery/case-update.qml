import QtQuick
// The update form ("案件更新") opened from a row of "调解中".
CaseDesk { tab: 1; panel: "update" }
