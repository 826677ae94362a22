import QtQuick
import Kestrelmed

// One card in full: the number grouped by four, and "解绑".
Rectangle {
    id: root
    objectName: "bankCardDetailPage"
    property bankCardInfo card
    signal done(var result)

    color: ThemeModel.fieldLineColor

    BankCardModel {
        id: cards
        onDeleted: root.done(true)
    }

    Rectangle {
        id: box
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        height: 170
        radius: 10
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#F51B1B" }
            GradientStop { position: 1; color: "#FF6A4D" }
        }
        Image {
            id: icon
            x: 20; y: 20
            width: 40; height: 40
            sourceSize.width: 80; sourceSize.height: 80
            source: "qrc:/" + root.card.typeIcon
        }
        Column {
            anchors { left: icon.right; leftMargin: 12; right: parent.right; rightMargin: 20
                      verticalCenter: icon.verticalCenter }
            spacing: 4
            Text {
                width: parent.width
                text: root.card.bankName
                color: "#FFFFFF"
                font.pixelSize: 17
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: root.card.typeLine
                color: "#FFFFFF"
                opacity: 0.85
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
        Text {
            objectName: "groupedCardNo"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 28 }
            text: root.card.groupedNo
            color: "#FFFFFF"
            font.pixelSize: 22
            font.weight: Font.DemiBold
            font.letterSpacing: 1
        }
    }
    AppBottomButton {
        objectName: "detailUnbind"
        anchors { left: parent.left; right: parent.right; top: box.bottom; topMargin: 24 }
        text: "解绑"
        loading: cards.actionRunning
        onClicked: cards.deleteCard(root.card.id, true)
    }
}
