# The submitted updates of the case tab: the review list with its status toolbar, the
# review detail and the content block the update history shares.
km_area_sources(
    CXX
        case_review_list_model.cpp case_review_list_model.h
        case_review_model.cpp case_review_model.h
    QML
        CaseReviewDetailPage.qml
        CaseReviewFilterToolbar.qml
        CaseReviewListPage.qml
        CaseReviewMaterialBlock.qml)
