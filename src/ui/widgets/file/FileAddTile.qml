import QtQuick

// The tile that adds a file.
Image {
    id: root
    signal clicked()

    width: 44
    height: 44
    source: "qrc:/assets/images/png/icon_add_file.png"
    sourceSize.width: 88
    sourceSize.height: 88

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
