import QtQuick
import Kestrelmed

// The three-wheel area picker over a list of areas (addressInfo values): the areas, the
// sub-areas of the one chosen, and theirs. pathNamesChanged follows every turn with the
// names of the chosen path joined with "-" and the path itself (two or three addressInfo
// values, or none).
Item {
    id: root
    property var areas: []
    property real itemHeight: 40
    // A path chosen earlier ("省-市-县"): the wheels stand on it once the areas are there.
    property string initialPath: ""
    readonly property AddressWheelController controller: wheelController
    signal pathNamesChanged(string names, var path)

    implicitHeight: 250

    AddressWheelController {
        id: wheelController
        areas: root.areas
        onPathChanged: path => root.pathNamesChanged(wheelController.pathText, path)
        onAreasChanged: wheelController.showPath(root.initialPath)
    }

    Row {
        anchors.fill: parent
        AddressWheel {
            objectName: "firstWheel"
            width: root.width / 3
            height: root.height
            itemHeight: root.itemHeight
            model: wheelController.first
            chosenIndex: wheelController.firstIndex
            onTurned: index => wheelController.turn(0, index)
        }
        AddressWheel {
            objectName: "secondWheel"
            width: root.width / 3
            height: root.height
            itemHeight: root.itemHeight
            model: wheelController.second
            chosenIndex: wheelController.secondIndex
            onTurned: index => wheelController.turn(1, index)
        }
        AddressWheel {
            objectName: "thirdWheel"
            width: root.width / 3
            height: root.height
            itemHeight: root.itemHeight
            model: wheelController.third
            chosenIndex: wheelController.thirdIndex
            onTurned: index => wheelController.turn(2, index)
        }
    }
    // The selection band across the wheels.
    Item {
        objectName: "selectionBand"
        y: (root.height - root.itemHeight) / 2
        width: root.width
        height: root.itemHeight
        Rectangle { width: parent.width; height: 0.8; color: ThemeModel.fieldLineColor }
        Rectangle { y: parent.height - 0.8; width: parent.width; height: 0.8; color: ThemeModel.fieldLineColor }
    }
}
