km_area_sources(
    CXX
        notice_list_model.cpp notice_list_model.h
    QML
        MessagePage.qml
        NoticeItem.qml)
