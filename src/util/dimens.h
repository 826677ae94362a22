/*
 * Offers one set of sizes to both QML and C++. QML reads them as properties of a singleton, and
 * C++ calls the same static getters or uses the font constants without an object. The class keeps
 * no state: a gap is worked out at each call, a font size is a constant. The properties are
 * CONSTANT and have no change signal, so a QML binding is not run again when a gap's value would
 * differ.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

// Named gaps and font sizes. Desktop gaps are fixed; on phones they scale with the screen.
// Fonts are the same everywhere and equal their names.
class Dimens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal gap_h5 READ gapH5 CONSTANT)
    Q_PROPERTY(qreal gap_h8 READ gapH8 CONSTANT)
    Q_PROPERTY(qreal gap_h10 READ gapH10 CONSTANT)
    Q_PROPERTY(qreal gap_h12 READ gapH12 CONSTANT)
    Q_PROPERTY(qreal gap_h15 READ gapH15 CONSTANT)
    Q_PROPERTY(qreal gap_h20 READ gapH20 CONSTANT)
    Q_PROPERTY(qreal gap_h30 READ gapH30 CONSTANT)
    Q_PROPERTY(qreal gap_h40 READ gapH40 CONSTANT)
    Q_PROPERTY(qreal gap_w5 READ gapW5 CONSTANT)
    Q_PROPERTY(qreal gap_w15 READ gapW15 CONSTANT)
    Q_PROPERTY(qreal gap_w30 READ gapW30 CONSTANT)
    Q_PROPERTY(qreal gap_w60 READ gapW60 CONSTANT)
    Q_PROPERTY(int font_sp10 READ fontSp10 CONSTANT)
    Q_PROPERTY(int font_sp12 READ fontSp12 CONSTANT)
    Q_PROPERTY(int font_sp14 READ fontSp14 CONSTANT)
    Q_PROPERTY(int font_sp15 READ fontSp15 CONSTANT)
    Q_PROPERTY(int font_sp16 READ fontSp16 CONSTANT)
    Q_PROPERTY(int font_sp17 READ fontSp17 CONSTANT)
    Q_PROPERTY(int font_sp18 READ fontSp18 CONSTANT)
    Q_PROPERTY(int font_sp24 READ fontSp24 CONSTANT)

public:
    // QML_SINGLETON needs a default constructor, which the default parent provides, because the
    // QML engine creates the object itself.
    explicit Dimens(QObject* parent = nullptr) : QObject(parent) {}

    // Fixed sizes, for C++ callers.
    static constexpr int font_sp10 = 10;
    static constexpr int font_sp12 = 12;
    static constexpr int font_sp14 = 14;
    static constexpr int font_sp15 = 15;
    static constexpr int font_sp16 = 16;
    static constexpr int font_sp17 = 17;
    static constexpr int font_sp18 = 18;
    static constexpr int font_sp24 = 24;

    // Static functions still serve as READ accessors, since the generated property code can call
    // them through the object.
    static qreal gapH5();
    static qreal gapH8();
    static qreal gapH10();
    static qreal gapH12();
    static qreal gapH15();
    static qreal gapH20();
    static qreal gapH30();
    static qreal gapH40();
    static qreal gapW5();
    static qreal gapW15();
    static qreal gapW30();
    static qreal gapW60();
    // READ needs a function, so each font constant gets a getter; the constant stays the one place
    // where the size is set.
    static int fontSp10() { return font_sp10; }
    static int fontSp12() { return font_sp12; }
    static int fontSp14() { return font_sp14; }
    static int fontSp15() { return font_sp15; }
    static int fontSp16() { return font_sp16; }
    static int fontSp17() { return font_sp17; }
    static int fontSp18() { return font_sp18; }
    static int fontSp24() { return font_sp24; }
};
