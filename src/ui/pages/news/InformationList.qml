pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// One tab of the news page: the items of a type, paged. The chosen row (the first one at
// first, and again after each reload) goes to the detail pane through chosen(item).
Item {
    id: root
    required property int informationType
    property bool shown: true
    property alias listModel: listModel
    signal chosen(informationInfo item)
    signal coverPreviewRequested(var args)

    InformationModel {
        id: listModel
        informationType: root.informationType
        active: root.shown
        onChosen: item => root.chosen(item)
    }

    StateView {
        anchors.fill: parent
        model: listModel
        emptyActionText: "刷新"
        onRetry: listModel.refresh(false)

        RefreshListView {
            objectName: "newsList"
            anchors.fill: parent
            pageModel: listModel
            delegate: NewsItem {
                width: ListView.view ? ListView.view.width : 0
                chosen: index === listModel.chosenRow
                onTapped: listModel.choose(index)
                onCoverTapped: root.coverPreviewRequested(item.coverPreview)
            }
        }
    }
}
