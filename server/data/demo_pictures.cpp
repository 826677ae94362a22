// Draws the certification pictures of the demo world into files/certification/: identity cards
// (both sides), practising certificates and an ID photo of the demo people, the two sample
// identity-card sides that recognition answers from fixtures, and the electronic service
// certificate the platform issues. Every picture carries a "样本" stamp; every person, number and
// authority is made up.
//
// The output is committed and embedded in the server; run generate_certification_pictures.sh
// again only to change the pictures (recognition keys its fixtures by the hash of the samples,
// read from the embedded files, so new samples need no code change). Text is drawn in
// WenQuanYi Micro Hei.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTextStream>

#include <cmath>
#include <numbers>

namespace {

// Qt puts another font in place of a family it cannot find, so without this one the pictures are
// still written, only with different glyphs.
const QString kFamily = QStringLiteral("WenQuanYi Micro Hei");

// All fields are drawn exactly as given: nothing here parses, wraps or checks them, so each string
// has to fit its place on the card.
struct Person {
    QString file;  // prefix of the file names
    QString name;
    QString sex;
    QString birthday;  // as printed: "1988 年 5 月 6 日"
    // Split by hand, because value() draws a single line. The first part starts at x = 130 and the
    // photo box at 452, which leaves 322 px, or about 16 full-width characters at 19 px.
    QString address1, address2;
    // Text rather than a number: the last place can be the letter X, as in the entry for "wang".
    QString idNumber;
    QString authority;
    QString validity;  // "2018.05.06-2038.05.06"
};

// Sizes are in pixels, not points, so text keeps its proportion to the fixed pixel coordinates
// whatever resolution the platform reports.
QFont font(int pixelSize, bool bold = false) {
    QFont f(kFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Big, tilted and half transparent, so that nobody mistakes a picture for a document.
void sampleStamp(QPainter& p, const QRectF& area, int pixelSize) {
    p.save();
    // With the origin in the middle of the area, the rotation turns the words about that middle
    // and not about the corner of the picture.
    p.translate(area.center());
    p.rotate(-24);
    p.setFont(font(pixelSize, true));
    p.setPen(QColor(220, 30, 30, 120));
    // The box is centred on the new origin and twice the size of the area, so AlignCenter lands on
    // the middle. For a 642 by 402 card it runs from -642 to 642 and from -402 to 402.
    p.drawText(QRectF(-area.width(), -area.height(), 2 * area.width(), 2 * area.height()),
               Qt::AlignCenter, QStringLiteral("样 本"));
    p.restore();
    // And named in words in a corner, on a white tag that shows on any background.
    p.save();
    // A sixth of the big stamp, but at least 12 px: 120 gives 20, 110 gives 18, and 64 would give
    // 10 and is raised to 12.
    const QFont small = font(std::max(12, pixelSize / 6), true);
    p.setFont(small);
    const QString words = QStringLiteral("样本 · 仅供演示");
    // The font has to be set on the painter before this, since the metrics are those of its
    // current font. Only the size of the result is used.
    const QRectF text = p.fontMetrics().boundingRect(words);
    // The left edge is text width + 30 from the right and the tag is text width + 16 wide, so 14
    // px stay free on the right, the same as at the top.
    const QRectF tag(area.right() - text.width() - 30, area.top() + 14, text.width() + 16,
                     text.height() + 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRoundedRect(tag, 4, 4);
    p.setPen(QColor(220, 30, 30));
    p.drawText(tag, Qt::AlignCenter, words);
    p.restore();
}

// A new QImage holds undefined pixels, so the fill is needed and not just decoration. The default
// grey is what shows outside the rounded corners of a card.
QImage canvas(int w, int h, const QColor& background = QColor(236, 238, 241)) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(background);
    return img;
}

// A rounded card with a light guilloche of sine waves, as security printing looks from afar.
void cardBase(QPainter& p, const QRectF& card, const QColor& from, const QColor& to) {
    QPainterPath outline;
    outline.addRoundedRect(card, 22, 22);
    QLinearGradient g(card.topLeft(), card.bottomRight());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillPath(outline, g);
    p.save();
    // The waves run the full width of the rectangle, so without the clip their ends would stick
    // out at the rounded corners. The save() before it lets restore() drop the clip again.
    p.setClipPath(outline);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    for (int k = 0; k < 18; ++k) {
        QPainterPath wave;
        // Eighteen lines share the height: on a 402 px card they lie about 22.3 px apart, from 12
        // to about 392 px below the top, so a swing of 7 px stays on the card.
        const double y0 = card.top() + 12 + k * card.height() / 18;
        wave.moveTo(card.left(), y0);
        // A point every 4 px is enough for a smooth look, as one wave is 2 * pi * 31, about 195
        // px, long. The k * 23 shifts each line against the one above it.
        for (double x = card.left(); x <= card.right(); x += 4)
            wave.lineTo(x, y0 + 7 * std::sin((x + k * 23) / 31.0));
        p.drawPath(wave);
    }
    p.restore();
    // The edge is drawn after restore() because the clip would cut away the outer half of its
    // stroke.
    p.setPen(QPen(QColor(0, 0, 0, 40), 1.5));
    p.drawPath(outline);
}

// Head and shoulders, for photo boxes.
void silhouette(QPainter& p, const QRectF& box, const QColor& clothes) {
    p.save();
    p.setPen(Qt::NoPen);
    // Nearly all sizes below are fractions of the box, so one drawing serves photo boxes of
    // different shapes. Later shapes cover earlier ones: body, then face, then hair.
    const double cx = box.center().x();
    QPainterPath body;
    // The outline starts at the bottom left, rises to the middle at 64% of the height and comes
    // down as a mirror image. Change both curves together to keep it symmetrical.
    body.moveTo(box.left() + box.width() * 0.08, box.bottom());
    body.cubicTo(box.left() + box.width() * 0.10, box.top() + box.height() * 0.70, cx - 30,
                 box.top() + box.height() * 0.64, cx, box.top() + box.height() * 0.64);
    body.cubicTo(cx + 30, box.top() + box.height() * 0.64, box.right() - box.width() * 0.10,
                 box.top() + box.height() * 0.70, box.right() - box.width() * 0.08, box.bottom());
    body.closeSubpath();
    p.setBrush(clothes);
    p.drawPath(body);
    p.setBrush(QColor(236, 204, 178));
    const double headW = box.width() * 0.36;
    const double headH = box.height() * 0.40;
    // The face spans 22% to 62% of the box height, just above the top of the shoulders at 64%.
    p.drawEllipse(QRectF(cx - headW / 2, box.top() + box.height() * 0.22, headW, headH));
    p.setBrush(QColor(40, 36, 34));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so 0 to 180 *
    // 16 is the upper half of the ellipse. The hair therefore covers 18% to 32% of the box height.
    p.drawChord(QRectF(cx - headW / 2 - 3, box.top() + box.height() * 0.18, headW + 6, headH * 0.7),
                0, 180 * 16);
    p.restore();
}

// The point is the left end of the baseline, not the top of the text. Font and pen stay changed
// afterwards, so code that draws next has to set its own.
void label(QPainter& p, double x, double y, const QString& text) {
    p.setFont(font(17));
    p.setPen(QColor(40, 90, 160));
    p.drawText(QPointF(x, y), text);
}

// Takes the same baseline point as label(), so a caption and its value line up when both get the
// same y.
void value(QPainter& p, double x, double y, const QString& text, int size = 19) {
    p.setFont(font(size));
    p.setPen(QColor(20, 20, 20));
    p.drawText(QPointF(x, y), text);
}

constexpr int kCardW = 660;
constexpr int kCardH = 420;
// Inset by 9 px on every side, which makes the card 642 by 402 and leaves a strip of the canvas
// visible around it.
const QRectF kCard(9, 9, kCardW - 18, kCardH - 18);

// Painting order matters: the base goes first because it fills the whole card, and the stamp last
// so that it lies over the text and the photo.
QImage idCardFront(const Person& who) {
    QImage img = canvas(kCardW, kCardH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    cardBase(p, kCard, QColor(232, 240, 238), QColor(214, 226, 236));
    label(p, 46, 80, QStringLiteral("姓  名"));
    value(p, 130, 80, who.name, 22);
    label(p, 46, 128, QStringLiteral("性  别"));
    value(p, 130, 128, who.sex);
    label(p, 220, 128, QStringLiteral("民  族"));
    value(p, 300, 128, QStringLiteral("汉"));
    label(p, 46, 176, QStringLiteral("出  生"));
    value(p, 130, 176, who.birthday);
    label(p, 46, 224, QStringLiteral("住  址"));
    value(p, 130, 224, who.address1);
    value(p, 130, 254, who.address2);
    label(p, 46, 352, QStringLiteral("公民身份号码"));
    // Set directly, because value() has no bold face.
    p.setFont(font(26, true));
    p.setPen(QColor(20, 20, 20));
    p.drawText(QPointF(196, 354), who.idNumber);
    const QRectF photo(452, 52, 150, 190);
    p.fillRect(photo, QColor(226, 234, 240));
    silhouette(p, photo, QColor(46, 58, 84));
    sampleStamp(p, kCard, 120);
    return img;
}

// A plain red seal with a star: no real emblem is drawn.
void seal(QPainter& p, const QPointF& centre, double radius, const QString& around) {
    // The outer save() and restore() give callers back their pen, brush and font, so a seal can be
    // drawn between other steps.
    p.save();
    p.setPen(QPen(QColor(206, 30, 36), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between the tips and the notches of a
        // five-pointed star. A radius of 70 gives 23.8 and 9.8 px.
        const double r = (i % 2 == 0) ? radius * 0.34 : radius * 0.14;
        // y grows downwards, so -pi / 2 is straight up and the star stands on two tips.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.fillPath(star, QColor(206, 30, 36));
    p.setFont(font(int(radius * 0.22), true));
    p.setPen(QColor(206, 30, 36));
    const int n = int(around.size());
    for (int i = 0; i < n; ++i) {
        // The text fills the upper arc from -171 to -9 degrees, and the half step centres each
        // character in its share. Seven characters get about 23.1 degrees each: the first sits
        // near -159.4, the fourth exactly at the top. An empty text never gets here, so n is not
        // zero in the division.
        const double a = -std::numbers::pi * 0.95 + (i + 0.5) * (std::numbers::pi * 0.9 / n);
        p.save();
        p.translate(centre.x() + radius * 0.74 * std::cos(a),
                    centre.y() + radius * 0.74 * std::sin(a));
        // The extra 90 degrees turns the top of each character outwards; the one at -90 degrees
        // stands upright.
        p.rotate(a * 180 / std::numbers::pi + 90);
        p.drawText(QRectF(-radius * 0.15, -radius * 0.15, radius * 0.3, radius * 0.3),
                   Qt::AlignCenter, around.at(i));
        // Undone for each character, or the shifts and turns would add up around the ring.
        p.restore();
    }
    p.restore();
}

// Follows the same order as the front, base first and stamp last. The seal reaches to x = 188,
// which keeps it clear of the headings that start at 220.
QImage idCardBack(const Person& who) {
    QImage img = canvas(kCardW, kCardH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    cardBase(p, kCard, QColor(236, 242, 236), QColor(222, 232, 242));
    seal(p, QPointF(118, 118), 70, QStringLiteral("居民身份证样本"));
    p.setPen(QColor(30, 30, 30));
    p.setFont(font(30, true));
    p.drawText(QRectF(220, 60, 400, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("中华人民共和国"));
    p.setFont(font(46, true));
    p.drawText(QRectF(220, 112, 400, 70), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("居民身份证"));
    label(p, 110, 306, QStringLiteral("签发机关"));
    value(p, 220, 306, who.authority);
    label(p, 110, 354, QStringLiteral("有效期限"));
    value(p, 220, 354, who.validity);
    sampleStamp(p, kCard, 120);
    return img;
}

// As with Person, the strings are printed as they stand. The authority is used twice, as a row and
// around the seal, so a long one crowds the ring.
struct Certificate {
    QString file;
    QString name;
    QString kind;  // the title, e.g. "人民调解员证"
    QString number;
    QString organisation;
    QString authority;
    QString issued;
    bool blurred = false;  // a photo taken out of focus
};

QImage certificate(const Certificate& c) {
    QImage img = canvas(600, 420, QColor(120, 110, 100));
    {
        // The inner scope ends the painter before img is scaled and replaced below; an image must
        // not be replaced while a painter is open on it.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF page(30, 20, 540, 380);
        p.fillRect(page, QColor(250, 246, 236));
        p.setPen(QPen(QColor(176, 30, 36), 4));
        // No brush is set yet, so this draws just the frame and leaves the page colour and
        // everything on it visible.
        p.drawRect(page.adjusted(10, 10, -10, -10));
        p.setFont(font(34, true));
        p.setPen(QColor(176, 30, 36));
        p.drawText(QRectF(page.left(), 44, page.width(), 56), Qt::AlignCenter, c.kind);
        const QRectF photo(70, 130, 110, 146);
        p.fillRect(photo, QColor(74, 134, 200));
        silhouette(p, photo, QColor(36, 42, 60));
        const std::pair<QString, QString> rows[] = {
            {QStringLiteral("姓　　名"), c.name},         {QStringLiteral("证　　号"), c.number},
            {QStringLiteral("执业机构"), c.organisation}, {QStringLiteral("发证机关"), c.authority},
            {QStringLiteral("发证日期"), c.issued},
        };
        double y = 150;
        for (const auto& [title, text] : rows) {
            p.setFont(font(16));
            p.setPen(QColor(90, 80, 70));
            p.drawText(QPointF(210, y), title);
            // Only a text equal to the organisation can shrink, and only above 12 characters. The
            // 13 characters of the demo committee are set at 14 px and take about 182 px instead
            // of 221.
            p.setFont(font(c.organisation == text && text.size() > 12 ? 14 : 17));
            p.setPen(QColor(20, 20, 20));
            p.drawText(QPointF(300, y), text);
            // Five rows at a step of 36 put the baselines at 150, 186, 222, 258 and 294.
            y += 36;
        }
        seal(p, QPointF(470, 318), 52, c.authority);
        sampleStamp(p, page, 110);
    }
    if (c.blurred) {
        // Down and up again: what a shaking hand gives.
        const QImage small = img.scaled(img.width() / 5, img.height() / 5, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
        // The small copy is 120 by 84, so fine detail is averaged away before it is enlarged.
        // img.size() is read before the assignment, which brings back 600 by 420. The stamp is
        // blurred along with the rest.
        img = small.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return img;
}

QImage idPhoto() {
    QImage img = canvas(240, 320, QColor(66, 130, 204));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The box starts 10 px down and ends at the bottom edge of the picture, so the shoulders run
    // out of the frame.
    silhouette(p, QRectF(0, 10, 240, 310), QColor(30, 34, 48));
    // A white collar over the jacket.
    QPainterPath collar;
    // These are fixed coordinates that fit only the box above: its centre is x = 120 and the
    // shoulders begin at about y = 208. Move the collar when the box changes.
    collar.moveTo(100, 232);
    collar.lineTo(120, 270);
    collar.lineTo(140, 232);
    collar.closeSubpath();
    p.fillPath(collar, QColor(245, 245, 245));
    sampleStamp(p, QRectF(0, 0, 240, 320), 64);
    return img;
}

// Draws captions with empty lines beside them and no values, so it takes no person as argument.
QImage serviceCardFront() {
    QImage img = canvas(kCardW, kCardH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    cardBase(p, kCard, QColor(255, 252, 246), QColor(250, 240, 228));
    QPainterPath outline;
    outline.addRoundedRect(kCard, 22, 22);
    p.save();
    // The clip repeats the 22 px corners of cardBase(), so the red band follows the rounded top of
    // the card. Keep the two radii equal.
    p.setClipPath(outline);
    p.fillRect(QRectF(kCard.left(), kCard.top(), kCard.width(), 100), QColor(196, 28, 36));
    p.restore();
    p.setPen(Qt::white);
    p.setFont(font(40, true));
    p.drawText(QRectF(kCard.left(), kCard.top() + 8, kCard.width(), 58), Qt::AlignCenter,
               QStringLiteral("志愿者服务证"));
    p.setFont(font(16));
    p.drawText(QRectF(kCard.left(), kCard.top() + 62, kCard.width(), 30), Qt::AlignCenter,
               QStringLiteral("人民调解志愿服务 · 衡舟调解平台"));
    const QRectF photo(58, 138, 140, 180);
    p.fillRect(photo, QColor(74, 134, 200));
    silhouette(p, photo, QColor(36, 42, 60));
    const QString rows[] = {QStringLiteral("姓　　名"), QStringLiteral("服务机构"),
                            QStringLiteral("证书编号"), QStringLiteral("发证日期")};
    double y = 168;
    for (const QString& title : rows) {
        p.setFont(font(18));
        p.setPen(QColor(120, 40, 40));
        p.drawText(QPointF(236, y), title);
        p.setPen(QPen(QColor(160, 150, 140), 1));
        // The rule runs 4 px below the baseline of its caption, so it lies where text written
        // beside the caption would stand.
        p.drawLine(QPointF(330, y + 4), QPointF(600, y + 4));
        y += 46;
    }
    seal(p, QPointF(540, 330), 50, QStringLiteral("衡舟调解平台"));
    sampleStamp(p, kCard, 120);
    return img;
}

QImage serviceCardBack() {
    QImage img = canvas(kCardW, kCardH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    cardBase(p, kCard, QColor(255, 252, 246), QColor(250, 240, 228));
    p.setPen(QColor(176, 30, 36));
    p.setFont(font(26, true));
    p.drawText(QRectF(kCard.left(), 40, kCard.width(), 44), Qt::AlignCenter,
               QStringLiteral("持证须知"));
    // Each note is drawn as one line without wrapping. From x = 60 to the card edge at 651 there
    // is room for about 32 full-width characters at 18 px.
    const QString notes[] = {
        QStringLiteral("一、本证为人民调解志愿者开展调解服务的身份凭证。"),
        QStringLiteral("二、本证仅限持证人本人使用，不得转借、涂改。"),
        QStringLiteral("三、持证人应遵守志愿者服务规范，依法依规开展调解。"),
        QStringLiteral("四、本证遗失或信息变更，请通过衡舟调解平台办理。"),
        QStringLiteral("五、本证有效性以衡舟调解平台查询结果为准。"),
    };
    p.setFont(font(18));
    p.setPen(QColor(40, 40, 40));
    double y = 124;
    for (const QString& line : notes) {
        p.drawText(QPointF(60, y), line);
        y += 40;
    }
    p.setFont(font(17));
    p.drawText(QPointF(360, 358), QStringLiteral("发证单位：衡舟调解平台"));
    // Drawn after the issuer's name so that the seal lies across its end, as a stamp on paper
    // does.
    seal(p, QPointF(520, 330), 48, QStringLiteral("衡舟调解平台"));
    sampleStamp(p, kCard, 120);
    return img;
}

// The format is named explicitly, so it does not depend on the suffix. An existing file is
// overwritten, and a failure is both printed and returned.
bool save(const QImage& img, const QDir& dir, const QString& name) {
    const bool ok = img.save(dir.filePath(name), "JPG", 78);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << dir.filePath(name) << '\n';
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QGuiApplication, which picks its platform plugin while it is constructed.
    // "offscreen" needs no display, and a value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Qt removes the options it handles itself, so what remains has to be the program name and one
    // directory.
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: kestrelmed-demo-pictures OUT_DIR\n";
        return 2;
    }
    QDir out(args.at(1));
    // Creates the directory itself along with missing parents. The result is not looked at here:
    // if it fails, the saves below print FAILED and the exit code is 1.
    out.mkpath(QStringLiteral("."));

    // The recognition samples; the server's fixtures give these values for them.
    const Person sample{QStringLiteral("idcard_sample"),
                        QStringLiteral("褚云"),
                        QStringLiteral("女"),
                        QStringLiteral("1993 年 11 月 8 日"),
                        QStringLiteral("东川省岚川市江北区望江路66号"),
                        QStringLiteral("2幢1503室"),
                        QStringLiteral("330105199311080242"),
                        QStringLiteral("岚川市公安局江北分局"),
                        QStringLiteral("2017.03.15-2037.03.15")};
    // The file prefixes have to differ, since two equal ones would overwrite each other's
    // pictures.
    const Person people[] = {
        sample,
        {QStringLiteral("zhou"), QStringLiteral("周明远"), QStringLiteral("男"),
         QStringLiteral("1988 年 5 月 6 日"), QStringLiteral("东川省岚川市江北区滨江路128号"),
         QStringLiteral("6幢302室"), QStringLiteral("330105198805061231"),
         QStringLiteral("岚川市公安局江北分局"), QStringLiteral("2018.05.06-2038.05.06")},
        {QStringLiteral("li"), QStringLiteral("李静"), QStringLiteral("女"),
         QStringLiteral("1990 年 2 月 14 日"), QStringLiteral("东川省岚川市江北区人民路45号"),
         QStringLiteral("3幢1101室"), QStringLiteral("330105199002143326"),
         QStringLiteral("岚川市公安局江北分局"), QStringLiteral("2015.02.14-2035.02.14")},
        {QStringLiteral("wang"), QStringLiteral("王海涛"), QStringLiteral("男"),
         QStringLiteral("1987 年 3 月 15 日"), QStringLiteral("东川省岚川市临溪区学院路17号"),
         QStringLiteral("9幢502室"), QStringLiteral("33010619870315031X"),
         QStringLiteral("岚川市公安局临溪分局"), QStringLiteral("2012.03.15-2032.03.15")},
    };
    bool ok = true;
    for (const Person& who : people) {
        // save() stands left of && so that it runs even after an earlier failure; with the
        // operands swapped, the first failure would skip all later pictures. Once false, ok stays
        // false.
        ok = save(idCardFront(who), out, who.file + QStringLiteral("_front.jpg")) && ok;
        ok = save(idCardBack(who), out, who.file + QStringLiteral("_back.jpg")) && ok;
    }
    // The prefixes match those of the people above, so "zhou" ends up with _front, _back and
    // _certificate. The last entry is the blurred one.
    const Certificate certificates[] = {
        {QStringLiteral("zhou"), QStringLiteral("周明远"), QStringLiteral("人民调解员证"),
         QStringLiteral("TJY-330105-2018-0042"), QStringLiteral("岚川市江北区人民调解委员会"),
         QStringLiteral("岚川市司法局"), QStringLiteral("2018年4月20日"), false},
        {QStringLiteral("li"), QStringLiteral("李静"), QStringLiteral("人民调解员证"),
         QStringLiteral("TJY-330105-2020-0107"), QStringLiteral("岚川市江北区人民调解委员会"),
         QStringLiteral("岚川市司法局"), QStringLiteral("2020年9月15日"), false},
        {QStringLiteral("wang"), QStringLiteral("王海涛"), QStringLiteral("法律服务工作者执业证"),
         QStringLiteral("LF-330106-2021-0613"), QStringLiteral("岚川市江北区人民调解委员会"),
         QStringLiteral("岚川市司法局"), QStringLiteral("2021年6月12日"), true},
    };
    for (const Certificate& c : certificates)
        ok = save(certificate(c), out, c.file + QStringLiteral("_certificate.jpg")) && ok;
    ok = save(idPhoto(), out, QStringLiteral("id_photo.jpg")) && ok;
    ok = save(serviceCardFront(), out, QStringLiteral("service_card_front.jpg")) && ok;
    ok = save(serviceCardBack(), out, QStringLiteral("service_card_back.jpg")) && ok;
    // 0 means that all 14 pictures were written and 1 that at least one failed; wrong usage
    // returned 2 earlier.
    return ok ? 0 : 1;
}
