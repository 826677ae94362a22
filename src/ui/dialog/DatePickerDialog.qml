pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// A calendar in a centre dialog; "确认" returns the chosen date, "取消" none.
Popup {
    id: root
    property int yearInterval: 10
    signal finished(var result)

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 360
    padding: 0
    background: Rectangle { radius: 8; color: ThemeModel.surfaceColor }
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }

    DatePickerModel { id: picker; yearInterval: root.yearInterval }

    // The popup's only child, not its contentItem: ids inside a deferred contentItem
    // would be created at once.
    Column {
        width: parent.width
        RowLayout {
            width: parent.width
            height: 48
            RippleWidget {
                objectName: "previousMonth"
                Layout.preferredWidth: 48; Layout.fillHeight: true
                enabled: picker.canPrevious
                onTapped: picker.previousMonth()
                Text { anchors.centerIn: parent; text: "‹"; font.pixelSize: 22
                       color: parent.enabled ? ThemeModel.strongTextColor : ThemeModel.placeholderColor }
            }
            Text {
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: picker.title
                color: ThemeModel.strongTextColor
                font.pixelSize: 15
                font.bold: true
            }
            RippleWidget {
                objectName: "nextMonth"
                Layout.preferredWidth: 48; Layout.fillHeight: true
                enabled: picker.canNext
                onTapped: picker.nextMonth()
                Text { anchors.centerIn: parent; text: "›"; font.pixelSize: 22
                       color: parent.enabled ? ThemeModel.strongTextColor : ThemeModel.placeholderColor }
            }
        }
        DayOfWeekRow {
            width: parent.width - 16
            x: 8
            locale: Qt.locale("zh_CN")
            delegate: Text {
                required property string shortName
                text: shortName
                color: ThemeModel.secondaryTextColor
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        MonthGrid {
            id: grid
            width: parent.width - 16
            height: 6 * 38
            x: 8
            month: picker.month
            year: picker.year
            locale: Qt.locale("zh_CN")
            delegate: Item {
                id: cell
                required property var model
                implicitWidth: 40
                implicitHeight: 36
                readonly property bool inMonth: model.month === grid.month
                readonly property bool selectable: inMonth
                    && picker.isSelectable(model.year, model.month, model.day)
                readonly property bool selected: picker.selectedDay === model.day
                    && picker.selectedMonth === model.month && picker.selectedYear === model.year
                Rectangle {
                    anchors.centerIn: parent
                    width: 32; height: 32; radius: 16
                    color: cell.selected ? ThemeModel.themeColor : "transparent"
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: cell.selectable
                    onClicked: picker.select(cell.model.year, cell.model.month, cell.model.day)
                }
                Text {
                    anchors.centerIn: parent
                    text: cell.model.day
                    font.pixelSize: 14
                    color: cell.selected ? ThemeModel.surfaceColor : cell.selectable ? ThemeModel.strongTextColor : ThemeModel.placeholderColor
                }
            }
        }
        AppBottomButtons {
            width: parent.width
            cancelText: "取消"
            confirmText: "确认"
            onCancelled: root.close()
            onConfirmed: {
                const chosen = new Date(picker.selectedYear, picker.selectedMonth, picker.selectedDay);
                root.close();
                root.finished(chosen);
            }
        }
    }
}
