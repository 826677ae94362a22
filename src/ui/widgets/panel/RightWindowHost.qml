import QtQuick
import QtQuick.Controls
import Kestrelmed

// Where right-hand panels are created; one instance lives in the window. Pages declare
// theirs with RightPanel.
Item {
    id: host
    anchors.fill: parent

    // The panels open now, oldest first.
    property var panels: []

    function open(content, title, widthFlex, properties, callback) {
        if (!content || content.status !== Component.Ready) {
            console.warn("RightWindowHost: content failed to load:", content ? content.errorString() : "none");
            return null;
        }
        // The panel makes its page and opens.
        const panel = panelComponent.createObject(host, {
            title: title, widthFlex: widthFlex, callback: callback, content: content,
            pageProperties: properties
        });
        host.panels = host.panels.concat([panel]);
        return panel;
    }

    // Signing out takes every panel away at once, with what it showed of the session; the
    // pages that opened them are gone, so nothing is reported.
    function closeAll() {
        const open = host.panels;
        host.panels = [];
        for (const panel of open) {
            panel.callback = null;
            panel.destroy();
        }
    }

    Connections {
        target: UserModel
        function onSessionEnded() { host.closeAll() }
    }

    Component {
        id: panelComponent

        Popup {
            id: panel
            objectName: "rightWindow"
            property string title: ""
            property real widthFlex: 2.6
            property var callback: null
            property var result: undefined
            property alias contentArea: contentArea
            property Component content: null
            property var pageProperties: ({})
            // The page shown; it closes the panel with a value by emitting done(result).
            property Item page: null
            Component.onCompleted: {
                const item = panel.content ? panel.content.createObject(contentArea, panel.pageProperties) : null;
                if (item) item.anchors.fill = contentArea;
                panel.page = item;
                panel.open();
            }
            // After the panel closed by itself or through the page; not when taken away.
            signal finished(var result)

            function closeWith(value) {
                panel.result = value;
                panel.close();
            }

            parent: Overlay.overlay
            modal: true
            dim: true
            closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
            // Takes the focus when it opens, so Escape closes it whatever had the focus.
            focus: true
            padding: 0
            width: parent ? parent.width / widthFlex : 0
            height: parent ? parent.height : 0
            x: parent ? parent.width - width : 0
            y: 0

            Overlay.modal: Rectangle { color: ThemeModel.imageScrimColor }

            enter: Transition {
                ParallelAnimation {
                    NumberAnimation { property: "x"; from: panel.parent.width; to: panel.parent.width - panel.width; duration: 250; easing.type: Easing.OutCubic }
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
                }
            }
            exit: Transition {
                ParallelAnimation {
                    NumberAnimation { property: "x"; to: panel.parent.width; duration: 200; easing.type: Easing.InCubic }
                    NumberAnimation { property: "opacity"; to: 0; duration: 200 }
                }
            }

            onClosed: {
                const cb = panel.callback;
                // Closed by its button, Escape or a tap outside: the page's closeResult, if it
                // declares one, answers (a page that already did its work says so).
                const offered = panel.page ? panel.page["closeResult"] : undefined;
                const value = panel.result !== undefined ? panel.result : offered;
                host.panels = host.panels.filter(p => p !== panel);
                panel.destroy();
                panel.finished(value);
                if (cb) cb(value);
            }

            Connections {
                target: panel.page
                ignoreUnknownSignals: true
                function onDone(result) { panel.closeWith(result) }
            }

            background: Rectangle { color: ThemeModel.surfaceColor }

            // The panel's only child, not its contentItem: ids inside a deferred contentItem
            // would be created at once.
            Column {
                width: parent.width
                Item {
                    width: parent.width
                    height: 52
                    Text {
                        objectName: "rightWindowTitle"
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: panel.title
                        color: ThemeModel.strongTextColor
                        font.pixelSize: 15
                    }
                    AbstractButton {
                        objectName: "rightWindowClose"
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32; height: 32
                        contentItem: Image {
                            source: "qrc:/assets/images/icon_close.svg"
                            sourceSize.width: 48
                            sourceSize.height: 48
                            fillMode: Image.PreserveAspectFit
                            width: 24; height: 24
                        }
                        background: Item {}
                        onClicked: panel.closeWith(undefined)
                    }
                }
                Rectangle { width: parent.width; height: 0.8; color: ThemeModel.fieldLineColor }
                Item {
                    id: contentArea
                    width: parent.width
                    height: panel.height - 52.8
                }
            }
        }
    }
}
