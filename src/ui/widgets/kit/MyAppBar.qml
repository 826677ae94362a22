import QtQuick
import QtQuick.Controls
import Kestrelmed

// The page header: a red back control ("返回") and the title. Back takes the keyboard focus
// away and pops the page's StackView if it can; a page that wants otherwise sets
// handlesBack and answers backPressed.
Rectangle {
    id: root
    property string title: ""
    property bool showBack: true
    property bool handlesBack: false
    signal backPressed()

    width: parent ? parent.width : 0
    implicitHeight: 48
    color: ThemeModel.surfaceColor

    function findStackView() {
        for (let p = root.parent; p; p = p.parent) {
            if (p instanceof StackView) return p;
        }
        return null;
    }

    function goBack() {
        root.forceActiveFocus();
        root.backPressed();
        if (root.handlesBack) return;
        const view = findStackView();
        if (view && view.depth > 1) view.pop();
    }

    RippleWidget {
        id: back
        objectName: "appBarBack"
        visible: root.showBack
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        width: backRow.implicitWidth + 16
        height: 36
        radius: 4
        onTapped: root.goBack()
        Row {
            id: backRow
            anchors.centerIn: parent
            spacing: 2
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 20; height: 20
                sourceSize.width: 40
                sourceSize.height: 40
                source: "qrc:/assets/images/icon_back.svg"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "返回"
                color: ThemeModel.themeColor
                font.pixelSize: 15
            }
        }
    }
    Text {
        objectName: "appBarTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 2 * (back.width + 16))
        text: root.title
        color: ThemeModel.strongTextColor
        font.pixelSize: 17
        font.bold: true
        elide: Text.ElideRight
    }
}
