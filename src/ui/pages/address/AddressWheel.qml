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

    // One notch of a mouse wheel turns one row (the view's own scrolling moved two).
    MouseArea {
        id: notches
        property real pending: 0
        parent: wheel
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: event => {
            notches.pending += event.angleDelta.y;
            const steps = Math.trunc(notches.pending / 120);
            if (steps === 0 || wheel.count === 0) return;
            notches.pending -= steps * 120;
            const next = Math.max(0, Math.min(wheel.count - 1, wheel.currentIndex - steps));
            if (next === wheel.currentIndex) return;
            wheel.currentIndex = next;
            wheel.turned(next);
        }
    }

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
