#pragma once

#include <QColor>
#include <QMap>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The light theme built from the brand red.
class ThemeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor themeColor READ themeColor CONSTANT)
    Q_PROPERTY(QColor accentColor READ themeColor CONSTANT)
    Q_PROPERTY(QColor hoverColor READ hoverColor CONSTANT)
    Q_PROPERTY(QColor splashColor READ splashColor CONSTANT)
    Q_PROPERTY(QColor hintColor READ hintColor CONSTANT)
    Q_PROPERTY(QColor errorColor READ errorColor CONSTANT)
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
    Q_PROPERTY(QColor greyColor READ greyColor CONSTANT)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
    Q_PROPERTY(QColor dividerColor READ dividerColor CONSTANT)
    Q_PROPERTY(QColor borderColor READ borderColor CONSTANT)
    Q_PROPERTY(QColor fieldLineColor READ fieldLineColor CONSTANT)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor CONSTANT)
    Q_PROPERTY(QColor secondaryTextColor READ secondaryTextColor CONSTANT)
    Q_PROPERTY(QColor surfaceColor READ surfaceColor CONSTANT)
    Q_PROPERTY(QColor strongTextColor READ strongTextColor CONSTANT)
public:
    static ThemeModel& instance();
    static ThemeModel* create(QQmlEngine*, QJSEngine*);

    // Keys 50, 100, 200 ... 900.
    static QMap<int, QColor> createMaterialColor(const QColor& color);
    Q_INVOKABLE QColor swatch(int key) const { return m_swatch.value(key, themeColor()); }

    QColor themeColor() const { return QColor::fromRgba(0xFFF51B1B); }
    QColor hoverColor() const { return QColor::fromRgba(0xFFEFEFEF); }
    QColor splashColor() const;
    QColor hintColor() const;
    QColor errorColor() const { return QColor(Qt::red); }
    QColor textColor() const { return QColor::fromRgba(0xFF333333); }
    QColor greyColor() const { return QColor::fromRgba(0xFF999999); }
    QColor backgroundColor() const { return QColor::fromRgba(0xFFF5F5F5); }
    QColor dividerColor() const { return QColor::fromRgba(0xFFEEEEEE); }
    QColor borderColor() const { return QColor::fromRgba(0xFFDDDDDD); }
    QColor fieldLineColor() const { return QColor::fromRgba(0xFFEDEDED); }
    QColor placeholderColor() const { return QColor::fromRgba(0x4D3C3C43); }
    QColor secondaryTextColor() const { return QColor::fromRgba(0x993C3C43); }
    QColor surfaceColor() const { return QColor(Qt::white); }
    QColor strongTextColor() const { return QColor(Qt::black); }

private:
    ThemeModel();
    QMap<int, QColor> m_swatch;
};
