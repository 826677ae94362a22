#pragma once

#include <QSizeF>

// Maps design sizes to the window, from the sizes read once at start-up.
class ScreenUtil {
public:
    static constexpr qreal kDesktopDesignWidth = 667;
    static constexpr qreal kDesktopDesignHeight = 375;
    static constexpr qreal kMobileDesignWidth = 375;
    static constexpr qreal kMobileDesignHeight = 667;

    // Reads the primary screen's size, pixel ratio and top padding.
    static void init(qreal designWidth, qreal designHeight);
    // For a known window (and in tests).
    static void init(qreal designWidth, qreal designHeight, const QSizeF& windowSize,
                     qreal pixelRatio = 1.0, qreal statusBarHeight = 0.0,
                     qreal textScaleFactor = 1.0);

    static qreal setWidth(qreal w);
    static qreal setHeight(qreal h);
    // fontSize × (window width ÷ design width) ÷ text scale factor.
    static qreal setSp(qreal fontSize);
    static qreal statusBarHeight();
    static qreal pixelRatio();
    static QSizeF windowSize();
    static QSizeF designSize();
    static qreal scaleWidth();
    static qreal scaleHeight();
};
