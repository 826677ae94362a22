import QtQuick
import QtQuick.Controls
import Kestrelmed

// Six boxes 40 × 50 over a hidden numeric field; each digit shows as "●". Every change
// emits changed with the (at most six digit) text; tapping the boxes focuses the field.
Item {
    id: root
    readonly property alias text: smsModel.text
    property alias field: field
    signal changed(string text)

    implicitWidth: 6 * 40 + 5 * 10
    implicitHeight: 50

    SmsInputModel {
        id: smsModel
        onTextChanged: function (text) { root.changed(text) }
    }
    TextField {
        id: field
        objectName: "smsField"
        opacity: 0
        width: 1; height: 1
        inputMethodHints: Qt.ImhDigitsOnly
        onTextEdited: {
            smsModel.text = text;
            if (text !== smsModel.text) text = smsModel.text;
        }
    }
    Row {
        spacing: 10
        Repeater {
            model: smsModel.boxTexts
            delegate: Rectangle {
                required property string modelData
                required property int index
                width: 40
                height: 50
                radius: 5
                border.color: ThemeModel.disabledColor
                border.width: 1
                Text {
                    anchors.centerIn: parent
                    text: parent.modelData
                    font.pixelSize: 18
                    color: ThemeModel.strongTextColor
                }
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: field.forceActiveFocus()
    }
}
