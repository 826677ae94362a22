import QtQuick
import Kestrelmed

// The update form of a case in mediation; its fields come with the update form.
Rectangle {
    id: root
    objectName: "externalMediateUpdatePage"
    property externalMediationInfo info
    signal done(var result)
    color: ThemeModel.fieldLineColor
    Text {
        x: 20
        y: 20
        text: "案件编号：" + root.info.caseNo
        color: ThemeModel.textColor
        font.pixelSize: 14
    }
    ViewStateEmptyWidget {}
}
