import QtQuick
// As case-doing.qml, with the watermark the app lays over the case tab.
CaseDesk { tab: 1; watermark: true }
