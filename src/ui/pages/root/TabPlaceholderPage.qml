import QtQuick
import QtQuick.Controls
import Kestrelmed

// Stands in for a tab's page until that page is built.
Page {
    id: root
    property string tabTitle: ""
    // The pages that work in the selected organisation show its chip.
    property bool showCompany: false
    background: Rectangle { color: ThemeModel.backgroundColor }
    AppBarTitle {
        x: 24
        y: 16
        title: root.tabTitle
    }
    CompanyChip {
        visible: root.showCompany
        anchors.right: parent.right
        anchors.rightMargin: 24
        y: 20
    }
}
