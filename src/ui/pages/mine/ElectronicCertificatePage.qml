pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kestrelmed

// "电子证书": the certificate's front and back side by side, each saved under its fixed name.
Item {
    id: root
    objectName: "electronicCertificatePage"
    property alias certificateModel: certificate

    ElectronicCertificateModel { id: certificate }
    // A certificate issued (or withdrawn) while the tab is open shows at once.
    readonly property string certStatus: UserModel.user.certStatus
    onCertStatusChanged: certificate.loadCertificationInfo()

    KFilePicker {
        id: frontSaver
        onSavePicked: file => certificate.saveFront(file)
    }
    KFilePicker {
        id: backSaver
        onSavePicked: file => certificate.saveBack(file)
    }

    StateView {
        anchors.fill: parent
        model: certificate
        emptyActionText: "重新加载"
        onModelReady: certificate.loadCertificationInfo()
        onRetry: certificate.loadCertificationInfo()

        RowLayout {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 24
            Repeater {
                model: [
                    { side: "front", source: certificate.frontSource, text: "下载服务证正面", shown: true },
                    { side: "back", source: certificate.backSource, text: "下载服务证背面", shown: certificate.hasBack }
                ]
                delegate: Item {
                    id: column
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    ColumnLayout {
                        anchors.fill: parent
                        visible: column.modelData.shown
                        spacing: 16
                        Image {
                            objectName: column.modelData.side + "Picture"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            source: column.modelData.source
                        }
                        Rectangle {
                            objectName: column.modelData.side + "Download"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 44
                            radius: 4
                            color: downloadTap.pressed ? Qt.darker(ThemeModel.themeColor, 1.1) : ThemeModel.themeColor
                            Row {
                                anchors.centerIn: parent
                                spacing: 8
                                Image {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 20; height: 20
                                    sourceSize.width: 40; sourceSize.height: 40
                                    source: "qrc:/assets/images/icon_cloud_download.svg"
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: column.modelData.text
                                    color: "#FFFFFF"
                                    font.pixelSize: 14
                                    font.bold: true
                                }
                            }
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                            TapHandler {
                                id: downloadTap
                                onTapped: {
                                    if (column.modelData.side === "front")
                                        frontSaver.saveFile(certificate.frontName);
                                    else
                                        backSaver.saveFile(certificate.backName);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
