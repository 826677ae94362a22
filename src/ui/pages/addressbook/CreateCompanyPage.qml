pragma ComponentBehavior: Bound

import QtQuick
import Kestrelmed

// "创建调解机构": the pending request's summary while one waits for review, else the form,
// filled with the request handed over by the application history when there is one.
Rectangle {
    id: root
    objectName: "createCompanyPage"
    property CreateCompanyController controller: null
    property var initialInfo: undefined
    property alias createModel: createModel

    radius: 8
    color: ThemeModel.surfaceColor
    clip: true

    CompanyCreateModel { id: createModel }

    StateView {
        anchors.fill: parent
        model: createModel
        onModelReady: createModel.initDate()
        onRetry: createModel.initDate()
        CreationInfoReviewWidget {
            anchors.fill: parent
            visible: createModel.showsSummary
            createModel: createModel
        }
        Repeater {
            // Made once the questions are answered, so it knows whether to ask for the super
            // administrator's identity; gone once the request is sent.
            model: createModel.isIdle && !createModel.showsSummary ? 1 : 0
            delegate: MainInfoWidget {
                width: root.width
                height: root.height
                createModel: createModel
                controller: root.controller
                initialInfo: root.initialInfo
            }
        }
    }
}
