pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kestrelmed

// "还款单": the plan's figures and every registered repayment with its proof.
Rectangle {
    id: root
    objectName: "repaymentNotePage"
    property string caseId: ""
    property alias noteModel: noteModel
    signal done(var result)
    signal previewRequested(var arguments)

    color: ThemeModel.fieldLineColor

    RepaymentNoteModel { id: noteModel }

    StateView {
        anchors.fill: parent
        model: noteModel
        onModelReady: noteModel.getRepaymentBill(root.caseId)
        onRetry: noteModel.getRepaymentBill(root.caseId)
        RepaymentNoteBody {
            anchors.fill: parent
            noteModel: root.noteModel
            onPreviewRequested: args => root.previewRequested(args)
        }
    }
}
