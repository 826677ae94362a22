pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The settlement method: one sum (1 期) or instalments (2 to 100 期). It opens on the current
// choice, or on one sum with its only count highlighted, so that confirming takes what is
// highlighted. The highlight keeps its position when the choice changes and is cleared where
// that position does not exist.
Popup {
    id: dialog
    objectName: "installmentMethodDialog"
    property bool instalments: false
    property int highlighted: -1
    property int chosenValue: 0
    // The count chosen so far (0: none).
    property int current: 0
    signal chosen(int count)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 400
    height: 300
    modal: true
    padding: 0
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }
    background: Rectangle { radius: 8; color: ThemeModel.surfaceColor }

    function countAt(position) { return dialog.instalments ? position + 2 : 1 }
    function choose(instalments) {
        dialog.instalments = instalments;
        const size = instalments ? 99 : 1;
        if (dialog.highlighted >= size) dialog.highlighted = -1;
        dialog.chosenValue = dialog.highlighted >= 0 ? dialog.countAt(dialog.highlighted) : 0;
    }
    onAboutToShow: {
        dialog.instalments = dialog.current > 1;
        dialog.highlighted = dialog.current > 1 ? dialog.current - 2 : 0;
        dialog.chosenValue = dialog.countAt(dialog.highlighted);
        counts.positionViewAtIndex(dialog.highlighted, ListView.Contain);
    }

    Item {
        anchors.fill: parent
        Column {
            id: choices
            width: 130
            height: parent.height - 52
            Repeater {
                model: ["一次性还款", "分期还款"]
                delegate: Rectangle {
                    id: choice
                    required property string modelData
                    required property int index
                    width: choices.width
                    height: 48
                    color: (choice.index === 1) === dialog.instalments ? ThemeModel.hoverLightColor : ThemeModel.surfaceColor
                    Text {
                        anchors.centerIn: parent
                        text: choice.modelData
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 14
                    }
                    TapHandler { onTapped: dialog.choose(choice.index === 1) }
                }
            }
        }
        ListView {
            id: counts
            objectName: "instalmentCounts"
            anchors { left: choices.right; right: parent.right; top: parent.top; bottom: buttons.top }
            clip: true
            model: dialog.instalments ? 99 : 1
            delegate: Rectangle {
                id: countRow
                required property int index
                width: counts.width
                height: 40
                color: dialog.highlighted === countRow.index ? ThemeModel.themeTintColor : ThemeModel.surfaceColor
                Text {
                    anchors.centerIn: parent
                    text: dialog.countAt(countRow.index) + "期"
                    color: dialog.highlighted === countRow.index ? ThemeModel.themeColor : ThemeModel.textColor
                    font.pixelSize: 14
                }
                TapHandler {
                    onTapped: {
                        dialog.highlighted = countRow.index;
                        dialog.chosenValue = dialog.countAt(countRow.index);
                    }
                }
            }
        }
        AppBottomButtons {
            id: buttons
            anchors.bottom: parent.bottom
            implicitHeight: 52
            onCancelled: dialog.close()
            onConfirmed: {
                const value = dialog.chosenValue;
                dialog.close();
                if (value > 0) dialog.chosen(value);
            }
        }
    }
}
