import QtQuick
// As case-doing.qml, with every case chosen and the transfer panel open.
CaseDesk { tab: 1; panel: "transfer" }
