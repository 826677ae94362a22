/*
 * Paints a filled half disc and sizes the item to fit it. arcFor() is the single table of the
 * geometry: updateImplicitSize() takes the box from it and paint() the centre and the angles, so
 * size and drawing agree. A setter that changes the geometry updates the size before it signals,
 * then asks for a repaint.
 */
#include "semicircle_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

SemicircleWidget::Arc SemicircleWidget::arcFor(Direction direction, qreal r) {
    switch (direction) {
        case Top:
            // With r = 8 the box is 16 × 8 and the centre (8, 8) lies on its bottom edge; the
            // sweep runs from the right over the top to the left.
            return {QPointF(r, r), 0, -M_PI, QSizeF(2 * r, r)};
        case Right:
            return {QPointF(0, r), M_PI / 2, -M_PI, QSizeF(r, 2 * r)};
        case Bottom:
            return {QPointF(r, 0), 0, M_PI, QSizeF(2 * r, r)};
        case Left:
            return {QPointF(r, r), M_PI / 2, M_PI, QSizeF(r, 2 * r)};
    }
    return {};
}

SemicircleWidget::SemicircleWidget(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    updateImplicitSize();
}

void SemicircleWidget::setDirection(Direction direction) {
    if (m_direction == direction) return;
    m_direction = direction;
    updateImplicitSize();
    emit shapeChanged();
    update();
}

void SemicircleWidget::setColor(const QColor& color) {
    if (m_color == color) return;
    m_color = color;
    emit shapeChanged();
    update();
}

void SemicircleWidget::setRadius(qreal radius) {
    if (qFuzzyCompare(m_radius, radius)) return;
    m_radius = radius;
    updateImplicitSize();
    emit shapeChanged();
    update();
}

void SemicircleWidget::updateImplicitSize() {
    const QSizeF box = arcFor(m_direction, m_radius).box;
    setImplicitSize(box.width(), box.height());
}

void SemicircleWidget::paint(QPainter* painter) {
    const Arc arc = arcFor(m_direction, m_radius);
    const QRectF circle(arc.centre.x() - m_radius, arc.centre.y() - m_radius, 2 * m_radius,
                        2 * m_radius);
    // QPainterPath counts degrees counter-clockwise, the reverse of the screen-clockwise table.
    QPainterPath path(arc.centre);
    // The path goes from the centre to the start of the arc and closes back to the centre; for a
    // half turn both lines lie on the diameter.
    path.arcTo(circle, -qRadiansToDegrees(arc.start), -qRadiansToDegrees(arc.sweep));
    path.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, m_color);
}
