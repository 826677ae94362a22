/*
 * Holds whether the watermark is on and its text, in one object shared by C++ callers and QML.
 */
#include "watermark_overlay.h"

#include <QQmlEngine>

#include "ui/widgets/watermark/watermark_util.h"

WatermarkOverlay& WatermarkOverlay::instance() {
    static WatermarkOverlay* overlay = new WatermarkOverlay;
    return *overlay;
}

WatermarkOverlay* WatermarkOverlay::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could delete the shared object while C++ still uses it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void WatermarkOverlay::add() {
    m_active = true;
    m_text = WatermarkUtil::watermarkText();
    // Signalled even when already active, since the text may have changed.
    emit changed();
}

void WatermarkOverlay::remove() {
    if (!m_active) return;
    m_active = false;
    emit changed();
}

namespace WatermarkUtil {
void addWatermark() {
    WatermarkOverlay::instance().add();
}
void removeWatermark() {
    WatermarkOverlay::instance().remove();
}
}  // namespace WatermarkUtil
