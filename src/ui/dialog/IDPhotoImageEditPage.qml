import QtQuick
import QtQuick.Controls
import Kestrelmed

// The identity-photo cropper: a square frame (red corners 30 × 3, padding 20) over the
// picture, which can be dragged, zoomed up to 8 times and turned. "确认" returns the path
// of the new PNG (none on failure), "取消" none.
Popup {
    id: root
    property url file
    signal finished(var result)

    // A red corner of the frame, 30 long and 3 thick.
    component FrameCorner: Item {
        id: corner
        property bool atRight: false
        property bool atBottom: false
        width: 30; height: 30
        Rectangle { width: 30; height: 3; color: ThemeModel.themeColor; y: corner.atBottom ? 27 : 0 }
        Rectangle { width: 3; height: 30; color: ThemeModel.themeColor; x: corner.atRight ? 27 : 0 }
    }

    property int quarterTurns: 0
    property real zoom: 1
    property point offset: Qt.point(0, 0)
    readonly property real framePadding: 20
    readonly property real frame: stage.width - 2 * framePadding
    readonly property size imageSize: Qt.size(photo.implicitWidth, photo.implicitHeight)
    readonly property real scaleFactor: IDPhotoEditor.displayScale(imageSize, quarterTurns, zoom, frame)

    function moveBy(dx, dy) {
        offset = IDPhotoEditor.clampOffset(imageSize, quarterTurns, zoom,
                                           Qt.point(offset.x + dx, offset.y + dy), frame);
    }
    function setZoom(z) {
        zoom = IDPhotoEditor.clampZoom(z);
        moveBy(0, 0);
    }

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 480
    padding: 0
    background: Rectangle { radius: 8; color: ThemeModel.surfaceColor }
    Overlay.modal: Rectangle { color: ThemeModel.dialogScrimColor }

    // The popup's only child, not its contentItem: ids inside a deferred contentItem
    // would be created at once.
    Column {
        width: parent.width
        Rectangle {
            id: stage
            width: root.width
            height: width
            color: ThemeModel.strongTextColor
            clip: true
            Image {
                id: photo
                source: root.file
                autoTransform: true
                width: implicitWidth * root.scaleFactor
                height: implicitHeight * root.scaleFactor
                x: (stage.width - width) / 2 + root.offset.x
                y: (stage.height - height) / 2 + root.offset.y
                rotation: root.quarterTurns * 90
                smooth: true
            }
            // Dim outside the frame.
            Rectangle { x: 0; y: 0; width: parent.width; height: root.framePadding; color: ThemeModel.scrimColor }
            Rectangle { x: 0; y: parent.height - root.framePadding; width: parent.width
                        height: root.framePadding; color: ThemeModel.scrimColor }
            Rectangle { x: 0; y: root.framePadding; width: root.framePadding; height: root.frame; color: ThemeModel.scrimColor }
            Rectangle { x: parent.width - root.framePadding; y: root.framePadding; width: root.framePadding
                        height: root.frame; color: ThemeModel.scrimColor }
            Rectangle {
                x: root.framePadding; y: root.framePadding
                width: root.frame; height: root.frame
                color: "transparent"
                border.color: ThemeModel.surfaceColor
                border.width: 1
                FrameCorner { }
                FrameCorner { atRight: true; x: root.frame - 30 }
                FrameCorner { atBottom: true; y: root.frame - 30 }
                FrameCorner { atRight: true; atBottom: true; x: root.frame - 30; y: root.frame - 30 }
            }
            MouseArea {
                anchors.fill: parent
                property point last
                onPressed: function (mouse) { last = Qt.point(mouse.x, mouse.y) }
                onPositionChanged: function (mouse) {
                    root.moveBy(mouse.x - last.x, mouse.y - last.y);
                    last = Qt.point(mouse.x, mouse.y);
                }
                onWheel: function (wheel) { root.setZoom(root.zoom * (wheel.angleDelta.y > 0 ? 1.1 : 1 / 1.1)) }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            topPadding: 10
            bottomPadding: 4
            MyButton {
                objectName: "rotateButton"
                text: "旋转"
                outlined: true
                width: 64; height: 32
                onClicked: { root.quarterTurns = (root.quarterTurns + 1) % 4; root.moveBy(0, 0) }
            }
            MyButton {
                text: "－"
                outlined: true
                width: 40; height: 32
                onClicked: root.setZoom(root.zoom / 1.25)
            }
            Slider {
                objectName: "zoomSlider"
                width: 160
                from: 1
                to: IDPhotoEditor.maxZoom
                value: root.zoom
                onMoved: root.setZoom(value)
            }
            MyButton {
                text: "＋"
                outlined: true
                width: 40; height: 32
                onClicked: root.setZoom(root.zoom * 1.25)
            }
        }
        AppBottomButtons {
            width: parent.width
            cancelText: "取消"
            confirmText: "确认"
            onCancelled: root.close()
            onConfirmed: {
                const path = IDPhotoEditor.save(root.file, root.quarterTurns, root.zoom, root.offset, root.frame);
                root.close();
                root.finished(path === "" ? undefined : path);
            }
        }
    }
}
