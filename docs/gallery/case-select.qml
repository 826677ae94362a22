import QtQuick
// As case-doing.qml, with every case chosen: the batch buttons show.
CaseDesk { tab: 1; panel: "select" }
