import QtQuick
// The review list of the "提交更新" tab.
CaseDesk { tab: 4 }
