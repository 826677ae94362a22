import QtQuick
import QtQuick.Controls
import Kestrelmed

// The "bigImagePreview" route: one file centred, or several in a horizontal pager.
Rectangle {
    id: root
    property var urls: []
    property int initialPage: 0
    property var fileSuffixes: []

    color: ThemeModel.surfaceColor

    BigImagePageModel {
        id: pageModel
        urls: root.urls || []
        initialPage: root.initialPage
        fileSuffixes: root.fileSuffixes || []
    }

    MyAppBar {
        id: appBar
        width: root.width
        title: ""
    }
    Item {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !pageModel.showsNothing

        FilePreviewWidget {
            visible: pageModel.isSingle
            anchors.fill: parent
            fileId: pageModel.isSingle ? pageModel.urls[0] : ""
            suffix: pageModel.isSingle ? pageModel.suffixAt(0) : ""
        }
        SwipeView {
            id: pager
            objectName: "pager"
            visible: !pageModel.isSingle
            anchors.fill: parent
            clip: true
            Component.onCompleted: currentIndex = pageModel.initialPage

            Repeater {
                model: pageModel.isSingle ? 0 : pageModel.count
                delegate: Loader {
                    id: slide
                    required property int index
                    active: SwipeView.isCurrentItem || SwipeView.isNextItem || SwipeView.isPreviousItem
                    sourceComponent: FilePreviewWidget {
                        fileId: pageModel.urls[slide.index]
                        suffix: pageModel.suffixAt(slide.index)
                    }
                }
            }
        }
    }
}
