/*
 * Declares a QML item that paints a half disc from a direction, a colour and a radius. The three
 * setters share one change signal, and arcFor() gives the geometry that both sizing and painting
 * read.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>

// The filled half disc under a selected title.
class SemicircleWidget : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
public:
    enum Direction { Top, Right, Bottom, Left };
    Q_ENUM(Direction)

    // Angles in radians, positive clockwise on the screen; the box is 2r × r or r × 2r.
    struct Arc {
        // In the item's own coordinates, at the middle of the box's flat side.
        QPointF centre;
        qreal start;
        qreal sweep;
        QSizeF box;
    };
    static Arc arcFor(Direction direction, qreal radius);

    explicit SemicircleWidget(QQuickItem* parent = nullptr);

    Direction direction() const { return m_direction; }
    void setDirection(Direction direction);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter* painter) override;

signals:
    void shapeChanged();

private:
    // Must follow each change of m_direction or m_radius, or the item keeps the implicit size of
    // the old shape.
    void updateImplicitSize();

    Direction m_direction = Top;
    QColor m_color = QColor::fromRgba(0xFFF51B1B);
    qreal m_radius = 8;
};
