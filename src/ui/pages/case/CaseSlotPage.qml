import QtQuick
import Kestrelmed

// Holds the place of a list that is not part of the desk yet (the submitted updates, the
// repayments).
Rectangle {
    id: root
    property string keyword: ""
    color: ThemeModel.fieldLineColor
    ViewStateEmptyWidget {}
}
