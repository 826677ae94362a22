pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The repeated name over the whole window, 6 rows by 5 columns, turned 18° clockwise.
// It never takes input: everything beneath stays usable.
Item {
    id: root
    objectName: "watermark"
    anchors.fill: parent
    visible: WatermarkOverlay.active
    enabled: false

    Grid {
        anchors.fill: parent
        rows: 6
        columns: 5
        Repeater {
            model: 30
            delegate: Item {
                width: root.width / 5
                height: root.height / 6
                Text {
                    objectName: "watermarkText"
                    anchors.centerIn: parent
                    text: WatermarkOverlay.text
                    rotation: 18
                    font.pixelSize: 13
                    color: ThemeModel.cardShadowColor
                }
            }
        }
    }
}
