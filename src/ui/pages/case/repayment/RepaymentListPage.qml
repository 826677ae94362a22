pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// The "还款" view of the case tab: the status toolbar and the search box on top, the plans
// as cards below; a card opens its repayment note.
Rectangle {
    id: root
    objectName: "repaymentListPage"
    property alias listModel: listModel
    // The list loads the first time it is shown, and again each time it is shown again (its
    // model's active).
    property bool shown: true
    signal previewRequested(var arguments)

    color: ThemeModel.fieldLineColor

    RepaymentListModel {
        id: listModel
        active: root.shown && root.visible
    }

    // A proof tapped in the note opens the previewer in place of the note.
    RightPanel {
        id: notePanel
        title: "还款单"
        component: Component { RepaymentNotePage {} }
    }
    Connections {
        target: notePanel.page as RepaymentNotePage
        function onPreviewRequested(args) {
            notePanel.close();
            root.previewRequested(args);
        }
    }

    Item {
        id: topRow
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; rightMargin: 20 }
        height: 44
        RepaymentToolbar {
            anchors.verticalCenter: parent.verticalCenter
            listModel: root.listModel
            onChosen: status => {
                search.text = "";
                root.listModel.filter(status);
            }
        }
        CaseSearchWidget {
            id: search
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onSubmitted: text => {
                if (root.listModel.keyword === text) root.listModel.reload();
                else root.listModel.keyword = text;
            }
        }
    }

    StateView {
        anchors { left: parent.left; right: parent.right; top: topRow.bottom; bottom: parent.bottom
                  leftMargin: 20; rightMargin: 20 }
        model: listModel
        emptyActionText: "刷新"
        onRetry: listModel.initData()
        RepaymentGrid {
            anchors.fill: parent
            listModel: root.listModel
            onNoteRequested: info => notePanel.open({ caseId: info.caseId })
            // The model has dropped its keyword; the box follows, typed text included.
            onPulled: search.clear()
        }
    }
}
