import QtQuick
// As case-pending.qml, on the review tab: its search box shows.
CaseDesk { tab: 4 }
