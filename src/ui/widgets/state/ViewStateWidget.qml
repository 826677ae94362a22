import QtQuick
import QtQuick.Layouts
import Kestrelmed

// Common layout of the state views: picture, grey title, optional outlined button.
Item {
    id: root
    property url image: ""
    property color imageTint: "transparent"
    property string title: ""
    property string buttonText: ""
    signal action()

    anchors.fill: parent

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 120
            Layout.preferredHeight: 120
            source: String(root.image) !== "" ? root.image : "qrc:/assets/images/state_default.svg"
            sourceSize.width: 240
            sourceSize.height: 240
            fillMode: Image.PreserveAspectFit
        }
        Text {
            objectName: "stateTitle"
            Layout.alignment: Qt.AlignHCenter
            text: root.title !== "" ? root.title : "加载失败"
            color: ThemeModel.greyColor
            font.pixelSize: 15
        }
        ViewStateButton {
            objectName: "stateButton"
            Layout.alignment: Qt.AlignHCenter
            visible: root.buttonText !== ""
            text: root.buttonText
            onClicked: root.action()
        }
    }
}
