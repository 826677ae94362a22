import QtQuick
// kestrelmed-render --qml docs/gallery/case-pending.qml --out case-pending.png --size 1400x860 --wait-ms 3000 --base-url http://127.0.0.1:8080/api --prefs <signed-in preference file>
CaseDesk { tab: 0 }
