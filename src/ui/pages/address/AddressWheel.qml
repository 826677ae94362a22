pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// One wheel of the area picker: the chosen item sits in the middle. The
// controller's index is followed with a 200 ms ease in-out glide; a wheel that comes to
// rest, or an item tapped, reports turned(index).
ListView {
    id: wheel
    // The item the controller has chosen on this wheel.
    property int chosenIndex: 0
    property real itemHeight: 40
    signal turned(int index)

    function follow() {
        if (wheel.count > 0 && wheel.currentIndex !== wheel.chosenIndex)
            wheel.currentIndex = wheel.chosenIndex;
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    snapMode: ListView.SnapToItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: (height - itemHeight) / 2
    preferredHighlightEnd: (height + itemHeight) / 2
    // The (invisible) highlight glides with an ease in-out curve when velocity is not the
    // limit, and the view follows it. The band is drawn by the picker over all wheels.
    highlightMoveDuration: 200
    highlightMoveVelocity: -1

    onChosenIndexChanged: wheel.follow()
    onCountChanged: wheel.follow()
    onMovementEnded: wheel.turned(wheel.currentIndex)

    delegate: Item {
        id: entry
        required property string name
        required property int index
        width: wheel.width
        height: wheel.itemHeight
        Text {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            text: entry.name
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: entry.index === wheel.currentIndex ? ThemeModel.strongTextColor : ThemeModel.secondaryTextColor
            font.pixelSize: 14
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                wheel.currentIndex = entry.index;
                wheel.turned(entry.index);
            }
        }
    }
}
