km_area_sources(
    CXX
        information_model.cpp information_model.h
    QML
        InformationList.qml
        NewsDetailPage.qml
        NewsItem.qml
        NewsListPage.qml)
