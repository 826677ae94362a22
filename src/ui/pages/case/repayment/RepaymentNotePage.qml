import QtQuick
import QtQuick.Controls
import Kestrelmed

// "还款单": the plan's figures and every registered repayment with its proof.
// (No bound components here: the note is built by ProviderWidget's loader.)
Rectangle {
    id: root
    objectName: "repaymentNotePage"
    property string caseId: ""
    property alias noteModel: noteModel
    signal done(var result)
    signal previewRequested(var arguments)

    color: ThemeModel.fieldLineColor

    RepaymentNoteModel { id: noteModel }

    ProviderWidget {
        anchors.fill: parent
        model: noteModel
        onModelReady: noteModel.getRepaymentBill(root.caseId)
        onRetry: noteModel.getRepaymentBill(root.caseId)
        content: Component {
            RepaymentNoteBody {
                noteModel: root.noteModel
                onPreviewRequested: args => root.previewRequested(args)
            }
        }
    }
}
