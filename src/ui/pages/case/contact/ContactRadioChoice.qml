pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// A row of round radio choices; `locked` ignores taps.
Row {
    id: choice
    property var options: []
    property string value: ""
    property bool locked: false
    signal chosen(string option)
    spacing: 24
    Repeater {
        model: choice.options
        delegate: NoStateRoundCheckBox {
            required property string modelData
            label: modelData
            selected: choice.value === modelData
            onToggled: if (!choice.locked) choice.chosen(modelData)
        }
    }
}
