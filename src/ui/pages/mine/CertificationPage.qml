pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// The certification host: the steps for a user without a record (or starting again), the
// status screen for a pending, passed or refused one.
Rectangle {
    id: root
    objectName: "certificationPage"
    property bool recertify: false
    property alias certificationModel: certification
    signal done(var result)

    color: ThemeModel.fieldLineColor

    CertificationModel {
        id: certification
        recertify: root.recertify
        onCloseRequested: root.done(true)
    }

    StateView {
        anchors.fill: parent
        model: certification
        onModelReady: certification.getCertificationStatus()
        onRetry: certification.getCertificationStatus()

        CertificationIdCardPage {
            anchors.fill: parent
            visible: certification.showsSteps && certification.step === 1
            model: certification
            onCancelled: root.done(undefined)
        }
        ProfessionalCertificatePage {
            anchors.fill: parent
            visible: certification.showsSteps && certification.step === 2
            model: certification
        }
        CertificationStatusPage {
            anchors.fill: parent
            visible: !certification.showsSteps || certification.step === 3
            model: certification
        }
    }
}
