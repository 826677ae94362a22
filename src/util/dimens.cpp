/*
 * Pairs a fixed desktop size with a design size for each gap. Heights go through vertical and
 * widths through horizontal, which scale the design size with ScreenUtil on phones.
 */
#include "util/dimens.h"

#include "util/device.h"
#include "util/screen_util.h"

namespace {
qreal vertical(qreal desktop, qreal design) {
    return Device::isMobile() ? ScreenUtil::setHeight(design) : desktop;
}
qreal horizontal(qreal desktop, qreal design) {
    return Device::isMobile() ? ScreenUtil::setWidth(design) : desktop;
}
}  // namespace

// The name carries the design size, not the desktop one: gapH5 is 7 on a desktop and setHeight(5)
// on a phone.
qreal Dimens::gapH5() {
    return vertical(7, 5);
}
qreal Dimens::gapH8() {
    return vertical(10, 8);
}
qreal Dimens::gapH10() {
    return vertical(12, 10);
}
qreal Dimens::gapH12() {
    return vertical(14, 12);
}
qreal Dimens::gapH15() {
    return vertical(15, 15);
}
qreal Dimens::gapH20() {
    return vertical(22, 20);
}
qreal Dimens::gapH30() {
    return vertical(30, 30);
}
qreal Dimens::gapH40() {
    return vertical(44, 40);
}
qreal Dimens::gapW5() {
    return horizontal(7, 5);
}
qreal Dimens::gapW15() {
    return horizontal(19, 15);
}
qreal Dimens::gapW30() {
    return horizontal(36, 30);
}
qreal Dimens::gapW60() {
    return horizontal(64, 60);
}
