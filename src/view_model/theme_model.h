#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QMap>
#include <QObject>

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
    Q_PROPERTY(QColor scrimColor READ scrimColor CONSTANT)
    Q_PROPERTY(QColor hoverLightColor READ hoverLightColor CONSTANT)
    Q_PROPERTY(QColor selectedEntryColor READ selectedEntryColor CONSTANT)
    Q_PROPERTY(QColor mutedTextColor READ mutedTextColor CONSTANT)
    Q_PROPERTY(QColor hairlineColor READ hairlineColor CONSTANT)
    Q_PROPERTY(QColor lightDividerColor READ lightDividerColor CONSTANT)
    Q_PROPERTY(QColor disabledColor READ disabledColor CONSTANT)
    Q_PROPERTY(QColor faintDisabledColor READ faintDisabledColor CONSTANT)
    Q_PROPERTY(QColor frostColor READ frostColor CONSTANT)
    Q_PROPERTY(QColor captionColor READ captionColor CONSTANT)
    Q_PROPERTY(QColor shadowColor READ shadowColor CONSTANT)
    Q_PROPERTY(QColor infoTintColor READ infoTintColor CONSTANT)
    Q_PROPERTY(QColor darkOverlayColor READ darkOverlayColor CONSTANT)
    Q_PROPERTY(QColor dialogScrimColor READ dialogScrimColor CONSTANT)
    Q_PROPERTY(QColor imageScrimColor READ imageScrimColor CONSTANT)
    Q_PROPERTY(QColor toastColor READ toastColor CONSTANT)
    Q_PROPERTY(QColor primaryTextColor READ primaryTextColor CONSTANT)
    Q_PROPERTY(QColor cardShadowColor READ cardShadowColor CONSTANT)
    Q_PROPERTY(QColor maskColor READ maskColor CONSTANT)
    Q_PROPERTY(QColor themeTintColor READ themeTintColor CONSTANT)
public:
    // The looks of a status label; None is the teal default.
    enum class StatusButtonType { Cancel, Fail, Success, Warning, None };
    Q_ENUM(StatusButtonType)

    static ThemeModel& instance();
    static ThemeModel* create(QQmlEngine*, QJSEngine*);

    // Keys 50, 100, 200 ... 900.
    static QMap<int, QColor> createMaterialColor(const QColor& color);
    Q_INVOKABLE QColor swatch(int key) const { return m_swatch.value(key, themeColor()); }
    Q_INVOKABLE QColor statusTextColor(ThemeModel::StatusButtonType type) const;
    Q_INVOKABLE QColor statusBackgroundColor(ThemeModel::StatusButtonType type) const;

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
    QColor scrimColor() const { return QColor::fromRgba(0x88000000); }
    QColor hoverLightColor() const { return QColor::fromRgba(0xFFF7F7F7); }
    QColor selectedEntryColor() const { return QColor::fromRgba(0xFFEFEFEF); }
    QColor mutedTextColor() const { return QColor::fromRgba(0xFF888888); }
    QColor hairlineColor() const { return QColor::fromRgba(0xFFD6D7DC); }
    QColor lightDividerColor() const { return QColor::fromRgba(0xFFE5E5E5); }
    QColor disabledColor() const { return QColor::fromRgba(0xFFCCCCCC); }
    QColor faintDisabledColor() const { return QColor::fromRgba(0x40CCCCCC); }
    QColor frostColor() const { return QColor::fromRgba(0xE6F2F2F2); }
    QColor captionColor() const { return QColor::fromRgba(0xFF8B8B8D); }
    QColor shadowColor() const { return QColor::fromRgba(0x1A000000); }
    QColor infoTintColor() const { return QColor::fromRgba(0xFFD4E2FA); }
    QColor darkOverlayColor() const { return QColor::fromRgba(0xDD000000); }
    QColor dialogScrimColor() const { return QColor::fromRgba(0x66000000); }
    QColor imageScrimColor() const { return QColor::fromRgba(0x80000000); }
    QColor toastColor() const { return QColor::fromRgba(0x8A000000); }
    QColor primaryTextColor() const { return QColor::fromRgba(0xDE000000); }
    QColor cardShadowColor() const { return QColor::fromRgba(0x10000000); }
    QColor maskColor() const { return QColor::fromRgba(0x800000FF); }
    QColor themeTintColor() const { return QColor::fromRgba(0x14F51B1B); }

private:
    ThemeModel();
    QMap<int, QColor> m_swatch;
};
