#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantAnimation>

// A number that counts up from 0 to its target in 200 ms, linearly, each time it is given
// one; `text` is the current value written as `format` says.
class AnimatedNumWidget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(Format format READ format WRITE setFormat NOTIFY valueChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString text READ text NOTIFY valueChanged)
public:
    enum class Format { Integer, Amount };
    Q_ENUM(Format)
    static constexpr int kDurationMs = 200;

    explicit AnimatedNumWidget(QObject* parent = nullptr);

    double target() const { return m_target; }
    void setTarget(double target);
    Format format() const { return m_format; }
    void setFormat(Format format);
    double value() const { return m_value; }
    QString text() const;

signals:
    void targetChanged();
    void valueChanged();

private:
    double m_target = 0;
    double m_value = 0;
    Format m_format = Format::Integer;
    QVariantAnimation m_animation;
};
