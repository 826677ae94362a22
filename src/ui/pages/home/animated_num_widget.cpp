/*
 * Runs a linear animation from 0 to each new target. Every tick stores the intermediate value and
 * signals it, and text is worked out from that value on each read.
 */
#include "ui/pages/home/animated_num_widget.h"

#include <cmath>

#include "util/string_utils.h"

AnimatedNumWidget::AnimatedNumWidget(QObject* parent) : QObject(parent) {
    m_animation.setDuration(kDurationMs);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_value = v.toDouble();
        emit valueChanged();
    });
}

void AnimatedNumWidget::setTarget(double target) {
    m_target = target;
    emit targetChanged();
    // start() does nothing on a running animation, so an unfinished count is stopped first.
    m_animation.stop();
    m_value = 0;
    emit valueChanged();
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(target);
    m_animation.start();
}

void AnimatedNumWidget::setFormat(Format format) {
    if (format == m_format) return;
    m_format = format;
    emit valueChanged();
}

QString AnimatedNumWidget::text() const {
    if (m_format == Format::Amount) return StringUtils::formatAmount(m_value);
    // Rounds to the nearest integer, so 2.5 reads 3.
    return QString::number(std::llround(m_value));
}
