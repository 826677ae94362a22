pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "选择开户行": the bank directory with a search; a tap closes with the bank.
Rectangle {
    id: root
    objectName: "bankOrganChoosePage"
    property alias chooseModel: banks
    signal done(var result)

    color: ThemeModel.surfaceColor

    BankOrganChooseModel { id: banks }
    Component.onCompleted: banks.initData()

    CommonSearchView {
        id: search
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        hint: "查询"
        onSubmitted: text => banks.search(text)
    }
    StateView {
        anchors { left: parent.left; right: parent.right; top: search.bottom; bottom: parent.bottom
                  topMargin: 8 }
        model: banks
        emptyActionText: "刷新"
        onRetry: banks.initData()
        ListView {
            id: list
            objectName: "bankList"
            anchors.fill: parent
            model: banks.list
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            RefreshAttachment {
                view: list
                pullModel: banks
            }
            delegate: Rectangle {
                id: row
                required property bankOrgan item
                required property int index
                width: list.width
                height: 52
                color: rowTap.pressed ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor
                Text {
                    anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                    text: row.item.bankName
                    color: ThemeModel.strongTextColor
                    font.pixelSize: 15
                }
                HDivider {
                    anchors.bottom: parent.bottom
                    visible: row.index < list.count - 1
                    margin: 20
                }
                MouseArea {
                    id: rowTap
                    anchors.fill: parent
                    onClicked: root.done(row.item)
                }
            }
        }
    }
}
