km_area_sources(
    CXX
        watermark_overlay.cpp watermark_overlay.h
        watermark_util.cpp watermark_util.h
    QML
        WatermarkWidget.qml)
