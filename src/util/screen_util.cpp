/*
 * Holds one process-wide set of screen metrics and scales design sizes by the ratio of window to
 * design. Both init overloads end in the longer one, which overwrites the whole set; the getters
 * and scaling methods read it on each call, so values computed before a later init are not
 * updated. There is no locking around the shared set.
 */
#include "util/screen_util.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
struct Metrics {
    QSizeF design{ScreenUtil::kDesktopDesignWidth, ScreenUtil::kDesktopDesignHeight};
    // Equal to the design size, so both scales are 1 until init runs.
    QSizeF window{ScreenUtil::kDesktopDesignWidth, ScreenUtil::kDesktopDesignHeight};
    qreal pixelRatio = 1.0;
    qreal statusBar = 0.0;
    qreal textScale = 1.0;
};
Metrics& metrics() {
    static Metrics m;
    return m;
}
}  // namespace

void ScreenUtil::init(qreal designWidth, qreal designHeight) {
    // Stands in when there is no primary screen; positive design sizes then give a scale of 1.
    QSizeF window(designWidth, designHeight);
    qreal ratio = 1.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // QScreen::size() is in device-independent pixels, so the ratio is stored beside it and
        // not multiplied in.
        window = screen->size();
        ratio = screen->devicePixelRatio();
    }
    // Desktop windows have no status bar, and the text scale is held at 1.
    init(designWidth, designHeight, window, ratio, 0.0, 1.0);
}

void ScreenUtil::init(qreal designWidth, qreal designHeight, const QSizeF& windowSize,
                      qreal pixelRatio, qreal statusBarHeight, qreal textScaleFactor) {
    auto& m = metrics();
    // Both sizes are divisors in the scale methods, so zero or negative values fall back to the
    // desktop defaults.
    m.design = QSizeF(designWidth > 0 ? designWidth : kDesktopDesignWidth,
                      designHeight > 0 ? designHeight : kDesktopDesignHeight);
    m.window = windowSize;
    m.pixelRatio = pixelRatio;
    m.statusBar = statusBarHeight;
    m.textScale = textScaleFactor > 0 ? textScaleFactor : 1.0;
}

qreal ScreenUtil::scaleWidth() {
    return metrics().window.width() / metrics().design.width();
}
qreal ScreenUtil::scaleHeight() {
    return metrics().window.height() / metrics().design.height();
}
qreal ScreenUtil::setWidth(qreal w) {
    return w * scaleWidth();
}
qreal ScreenUtil::setHeight(qreal h) {
    return h * scaleHeight();
}
qreal ScreenUtil::setSp(qreal fontSize) {
    // A 1334-wide window on a 667-wide design scales by 2: 14 becomes 28 at text scale 1, and 14
    // at text scale 2.
    return fontSize * scaleWidth() / metrics().textScale;
}
qreal ScreenUtil::statusBarHeight() {
    return metrics().statusBar;
}
qreal ScreenUtil::pixelRatio() {
    return metrics().pixelRatio;
}
QSizeF ScreenUtil::windowSize() {
    return metrics().window;
}
QSizeF ScreenUtil::designSize() {
    return metrics().design;
}
