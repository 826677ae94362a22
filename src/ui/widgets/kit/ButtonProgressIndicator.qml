import QtQuick
import Kestrelmed

// A white spinner 24 × 24, stroke 2, shown inside a button while its action runs.
Item {
    id: root
    property color color: ThemeModel.surfaceColor
    implicitWidth: 24
    implicitHeight: 24
    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.strokeStyle = root.color;
            ctx.lineWidth = 2;
            ctx.lineCap = "round";
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, width / 2 - 2, 0, Math.PI * 1.5);
            ctx.stroke();
        }
        RotationAnimation on rotation {
            running: root.visible
            loops: Animation.Infinite
            from: 0; to: 360; duration: 900
        }
    }
    onColorChanged: canvas.requestPaint()
}
