/*
 * Issues picture codes and verifies the answers, with the captchas table as the only state between
 * requests. create() picks four random characters, has render() draw them and stores the code with
 * its time under a new id. check() only reads that row and throws a Refusal with a message when
 * the answer cannot be accepted. consume() marks the row as used, after which check() refuses it.
 * The two are separate, so a caller that wants a code to work once has to call both.
 */
#include "auth/captcha.h"

#include "auth/tokens.h"
#include "core/clock.h"
#include "core/database.h"
#include "http/reply.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <vector>

// Letters that cannot be mistaken for each other (no 0/O, 1/I, 9/g).
const QString CaptchaService::kAlphabet = QStringLiteral("2345678ABCDEFHJKLMNPRTUVWXY");

namespace {

using Stroke = std::vector<QPointF>;

// Polylines on a 4 x 6 grid, one entry per letter of the alphabet.
const QHash<QChar, std::vector<Stroke>>& glyphs() {
    // Built once, on the first call. y grows downwards, so {0, 0} is the top left of a letter.
    // Every character of kAlphabet needs an entry here: render() looks letters up with value(),
    // which gives no strokes for a missing one and would leave a gap in the picture.
    static const QHash<QChar, std::vector<Stroke>> table = {
        {u'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
        {u'3',
         {{{0, 0},
           {4, 0},
           {2, 2.6},
           {3.2, 2.6},
           {4, 3.4},
           {4, 5.2},
           {3.2, 6},
           {0.8, 6},
           {0, 5.2}}}},
        {u'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
        {u'5', {{{4, 0}, {0, 0}, {0, 2.6}, {3, 2.6}, {4, 3.4}, {4, 5.2}, {3.2, 6}, {0, 6}}}},
        {u'6',
         {{{4, 0.5},
           {3.2, 0},
           {1, 0},
           {0, 1},
           {0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 3.6},
           {3, 2.8},
           {0, 3}}}},
        {u'7', {{{0, 0}, {4, 0}, {1.5, 6}}}},
        {u'8',
         {{{1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}},
          {{1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}}}},
        {u'A', {{{0, 6}, {2, 0}, {4, 6}}, {{0.7, 4}, {3.3, 4}}}},
        {u'B',
         {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}},
          {{0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}}},
        {u'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
        {u'D', {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}}},
        {u'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {u'F', {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
        {u'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {u'J', {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {u'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.2, 2.8}, {4, 6}}}},
        {u'L', {{{0, 0}, {0, 6}, {4, 6}}}},
        {u'M', {{{0, 6}, {0, 0}, {2, 3.5}, {4, 0}, {4, 6}}}},
        {u'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {u'P', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
        {u'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
        {u'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {u'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
        {u'V', {{{0, 0}, {2, 6}, {4, 0}}}},
        {u'W', {{{0, 0}, {1, 6}, {2, 2.5}, {3, 6}, {4, 0}}}},
        {u'X', {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}},
        {u'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
    };
    return table;
}

constexpr int kWidth = 120;
constexpr int kHeight = 40;

}  // namespace

QByteArray CaptchaService::render(const QString& code) {
    auto* rnd = QRandomGenerator::global();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(244, 244, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    for (int i = 0; i < 6; ++i) {  // clutter that a person reads past
        // The upper bound of bounded() is excluded, so the channels run from 150 to 219. Lines and
        // dots stay paler than the letters, whose channels end at 109, and are drawn first so that
        // the letters lie on top.
        p.setPen(QPen(
            QColor(rnd->bounded(150, 220), rnd->bounded(150, 220), rnd->bounded(150, 220)), 1));
        p.drawLine(rnd->bounded(kWidth), rnd->bounded(kHeight), rnd->bounded(kWidth),
                   rnd->bounded(kHeight));
    }
    for (int i = 0; i < 60; ++i) {
        p.setPen(QColor(rnd->bounded(120, 230), rnd->bounded(120, 230), rnd->bounded(120, 230)));
        p.drawPoint(rnd->bounded(kWidth), rnd->bounded(kHeight));
    }

    // Four letters get 30 px each, with their centres at 15, 45, 75 and 105 before the random
    // shift.
    const double cell = double(kWidth) / code.size();
    for (int i = 0; i < code.size(); ++i) {
        const auto strokes = glyphs().value(code.at(i));
        p.save();
        // The transforms act on the points in reverse order: a letter is centred on the origin,
        // scaled, turned and only then moved to its cell. The shift is -3 to 3 px each way.
        p.translate(cell * i + cell / 2 + rnd->bounded(-3, 4), kHeight / 2 + rnd->bounded(-3, 4));
        // From -18 to 18 degrees. With the scale below, a letter is 16.8 by 25.2 px, and even
        // fully turned and shifted it stays within the 40 px height.
        p.rotate(rnd->bounded(-18, 19));
        p.scale(4.2, 4.2);
        // Half of the 4 x 6 grid, so that the letter turns about its own middle.
        p.translate(-2, -3);
        QPen pen(QColor(rnd->bounded(20, 110), rnd->bounded(20, 110), rnd->bounded(20, 110)));
        // The width is scaled too: 0.6 grid units become about 2.5 px.
        pen.setWidthF(0.6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        for (const auto& stroke : strokes) p.drawPolyline(stroke.data(), int(stroke.size()));
        p.restore();
    }
    // Ends the painting before the image is encoded.
    p.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

Captcha CaptchaService::create() {
    QString code;
    // bounded(n) gives 0 to n - 1, so the index always lies inside the alphabet. Its 27 characters
    // make 531,441 different codes.
    for (int i = 0; i < 4; ++i)
        code += kAlphabet.at(QRandomGenerator::global()->bounded(int(kAlphabet.size())));
    Captcha c{tokens::newId(), code, render(code)};
    const qint64 now = m_clock.nowMs();
    // Anyone may ask for pictures; expired ones go, so asking cannot grow the database.
    m_db.exec(QStringLiteral("DELETE FROM captchas WHERE created_at < ?"), {now - kLifetimeMs});
    // used_at is left out and so stays null, which is how check() recognises an unused code. The
    // picture is not stored; it goes back to the caller only.
    m_db.exec(QStringLiteral("INSERT INTO captchas (id, code, created_at) VALUES (?, ?, ?)"),
              {c.id, c.code, now});
    return c;
}

// Returning normally means the code is right. Missing input is refused before the database is
// asked, and the expiry is tested before the code itself.
void CaptchaService::check(const QString& id, const QString& code) {
    if (id.trimmed().isEmpty()) throw Refusal{QStringLiteral("请先获取图形验证码")};
    if (code.trimmed().isEmpty()) throw Refusal{QStringLiteral("请输入图形验证码")};
    const auto row = m_db.one(
        QStringLiteral("SELECT code, created_at, used_at FROM captchas WHERE id = ?"), {id});
    // An unknown id and a used code get the same message. Rows deleted by create() after they
    // expired end up here as well.
    if (!row || !row->value(QStringLiteral("used_at")).isNull())
        throw Refusal{QStringLiteral("图形验证码已失效，请刷新后重试")};
    // A code exactly kLifetimeMs old still passes, which agrees with the delete in create(): that
    // removes only rows older than this.
    if (m_clock.nowMs() - row->value(QStringLiteral("created_at")).toLongLong() > kLifetimeMs)
        throw Refusal{QStringLiteral("图形验证码已过期，请刷新后重试")};
    // compare() returns 0 for equal texts, so any other result means a wrong code. Case is ignored
    // and outer spaces are dropped, so " ab2c " matches AB2C.
    if (row->value(QStringLiteral("code")).toString().compare(code.trimmed(), Qt::CaseInsensitive))
        throw Refusal{QStringLiteral("图形验证码错误")};
}

// Marks the row instead of deleting it; it goes with the expired ones in a later create(). An
// unknown id changes nothing.
void CaptchaService::consume(const QString& id) {
    m_db.exec(QStringLiteral("UPDATE captchas SET used_at = ? WHERE id = ?"),
              {m_clock.nowMs(), id});
}
