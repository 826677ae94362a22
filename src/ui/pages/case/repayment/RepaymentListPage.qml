import QtQuick
import QtQuick.Controls
import Kestrelmed

// The "还款" view of the case tab: the status toolbar and the search box on top, the plans
// as cards below; a card opens its repayment note.
// (No bound components here: the grid is built by ProviderWidget's loader.)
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

    Component { id: noteComponent; RepaymentNotePage {} }
    function openNote(info) {
        const panel = DialogHelper.showRightWindow(noteComponent, "还款单", 2.6, { caseId: info.caseId }, null);
        if (panel && panel.contentArea.children.length > 0)
            panel.contentArea.children[0].previewRequested.connect(function(args) {
                panel.close();
                root.previewRequested(args);
            });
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

    ProviderWidget {
        anchors { left: parent.left; right: parent.right; top: topRow.bottom; bottom: parent.bottom
                  leftMargin: 20; rightMargin: 20 }
        model: listModel
        emptyActionText: "刷新"
        onRetry: listModel.initData()
        content: Component {
            RepaymentGrid {
                listModel: root.listModel
                onNoteRequested: info => root.openNote(info)
            }
        }
    }
}
