#include "view_model/theme_model.h"

#include <QQmlEngine>
#include <cmath>

ThemeModel::ThemeModel() : m_swatch(createMaterialColor(themeColor())) {}

ThemeModel& ThemeModel::instance() {
    static ThemeModel* model = new ThemeModel;
    return *model;
}

ThemeModel* ThemeModel::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QMap<int, QColor> ThemeModel::createMaterialColor(const QColor& color) {
    QList<double> strengths{0.05};
    for (int i = 1; i < 10; ++i) strengths.append(0.1 * i);
    const auto shade = [](int c, double d) {
        return int(std::lround(c + (d < 0 ? c : 255 - c) * d));
    };
    QMap<int, QColor> swatch;
    for (double s : strengths) {
        const double d = 0.5 - s;
        swatch.insert(
            int(std::lround(s * 1000)),
            QColor(shade(color.red(), d), shade(color.green(), d), shade(color.blue(), d), 255));
    }
    return swatch;
}

QColor ThemeModel::splashColor() const {
    QColor c = themeColor();
    c.setAlpha(50);
    return c;
}

QColor ThemeModel::hintColor() const {
    // The toolkit's default hint colour (black at 60 %) with alpha 90.
    return QColor(0, 0, 0, 90);
}

QColor ThemeModel::statusTextColor(StatusButtonType type) const {
    switch (type) {
        case StatusButtonType::Warning:
            return QColor::fromRgb(0xFA8C16);
        case StatusButtonType::Success:
            return QColor::fromRgb(0x52C41A);
        case StatusButtonType::Fail:
            return QColor::fromRgb(0xFF4D4F);
        case StatusButtonType::Cancel:
            return QColor::fromRgb(0x999999);
        case StatusButtonType::None:
            break;
    }
    return QColor::fromRgb(0x13C2C2);
}

QColor ThemeModel::statusBackgroundColor(StatusButtonType type) const {
    switch (type) {
        case StatusButtonType::Warning:
            return QColor(250, 140, 21, 25);
        case StatusButtonType::Success:
            return QColor(82, 196, 26, 25);
        case StatusButtonType::Fail:
            return QColor(255, 77, 79, 25);
        case StatusButtonType::Cancel:
            return QColor::fromRgb(0xF8F8F8);
        case StatusButtonType::None:
            break;
    }
    return QColor::fromRgb(0xE7F9F9);
}
