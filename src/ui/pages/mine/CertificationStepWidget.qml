pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The three steps of certification on a rounded card; step n is reached from step n on.
CardWidget {
    id: root
    property int step: 1

    Row {
        id: steps
        width: parent.width
        topPadding: 6
        bottomPadding: 6
        Repeater {
            model: ["上传身份证", "上传执业资格证", "完成"]
            delegate: MyStep {
                required property string modelData
                required property int index
                objectName: "step" + (index + 1)
                width: steps.width / 3
                number: index + 1
                title: modelData
                reached: root.step >= index + 1
                first: index === 0
                last: index === 2
            }
        }
    }
}
