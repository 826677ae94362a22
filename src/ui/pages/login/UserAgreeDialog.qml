import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrelmed

// The agreement sheet at the bottom of the window; the back key does not close it. answered(true)
// on "同意并继续", answered(false) on "不同意", answered(undefined) on a tap outside.
Popup {
    id: sheet
    objectName: "userAgreeDialog"
    signal answered(var accepted)
    property var result: undefined

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width : 600, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 24
    topPadding: 28

    function closeWith(value) {
        sheet.result = value;
        sheet.close();
    }
    onClosed: sheet.answered(sheet.result)

    Overlay.modal: Rectangle { color: ThemeModel.imageScrimColor }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 } }

    background: Rectangle {
        color: ThemeModel.surfaceColor
        radius: 30
        // Only the top corners are rounded.
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 30; color: ThemeModel.surfaceColor }
    }

    // A plain column: the wrapped text must know its width before the sheet's height is set.
    contentItem: Column {
        spacing: 16
        Text {
            objectName: "agreeHeading"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "感谢使用" + BuildConfig.appTitle + "APP"
            color: ThemeModel.strongTextColor
            font.pixelSize: 13
            font.bold: true
        }
        Text {
            objectName: "agreeText"
            width: sheet.availableWidth
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            font.pixelSize: 12
            color: ThemeModel.secondaryTextColor
            linkColor: ThemeModel.themeColor
            text: "感谢您使用" + BuildConfig.appTitle + "APP，我们将按照法律法规要求，采取严格的安全保护措施，保护你的个人隐私信息。在使用"
                  + BuildConfig.appTitle + "提供的服务时，请详细阅读<a href=\"user\">《用户协议》</a> <a href=\"privacy\">《隐私政策》。</a>"
                  + "如您同意我们的政策内容，请点击同意并继续使用我们提供的服务。"
            onLinkActivated: function(link) {
                WebViewPage.nav(link === "user" ? BuildConfig.userAgreementUrl : BuildConfig.privacyAgreementUrl)
            }
            HoverHandler { cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
        RowLayout {
            width: sheet.availableWidth
            spacing: 30
            MyButton {
                objectName: "disagreeButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                text: "不同意"
                outlined: true
                borderColor: ThemeModel.borderColor
                textColor: ThemeModel.secondaryTextColor
                onClicked: sheet.closeWith(false)
            }
            MyButton {
                objectName: "agreeButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                text: "同意并继续"
                onClicked: sheet.closeWith(true)
            }
        }
    }
}
