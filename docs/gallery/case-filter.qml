import QtQuick
// As case-doing.qml, with the filter panel open.
CaseDesk { tab: 1; panel: "filter" }
