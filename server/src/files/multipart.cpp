/*
 * Splits a multipart/form-data body into its parts. parseMultipart() takes the boundary from the
 * content type, then walks the body from delimiter to delimiter, reading each part's header lines
 * and slicing out its data. It succeeds only on reaching the closing delimiter; otherwise it sets
 * *error, which must not be null, and returns nullopt, dropping parts already read.
 */
#include "files/multipart.h"

#include <QUrl>

namespace {

constexpr qsizetype kMaxParts = 64;
constexpr qsizetype kMaxPartHeadBytes = 8 * 1024;

QByteArray trimmed(QByteArrayView v) {
    return v.trimmed().toByteArray();
}

// The value of a header parameter: token or quoted string (backslash escapes a character).
// Reads from `i` (just past '=') and leaves `i` on the ';' that ends it, or at the end.
QByteArray paramValue(const QByteArray& h, qsizetype& i) {
    while (i < h.size() && (h[i] == ' ' || h[i] == '\t')) ++i;
    QByteArray out;
    // Inside quotes a ';' is plain text and \" stands for a quote, so "a;\"b" gives a;"b. Whatever
    // follows the closing quote is skipped up to the next ';'.
    if (i < h.size() && h[i] == '"') {
        for (++i; i < h.size() && h[i] != '"'; ++i) {
            if (h[i] == '\\' && i + 1 < h.size()) ++i;
            out += h[i];
        }
        while (i < h.size() && h[i] != ';') ++i;
        return out;
    }
    const qsizetype start = i;
    while (i < h.size() && h[i] != ';') ++i;
    return trimmed(QByteArrayView(h).sliced(start, i - start));
}

struct Disposition {
    QString name;
    QString fileName;  // null without a filename parameter
};

// Content-Disposition parameters, in one pass; RFC 5987 "filename*" wins over "filename".
Disposition readDisposition(const QByteArray& h) {
    Disposition d;
    QString extendedName;
    bool hasExtended = false;
    qsizetype i = h.indexOf(';');
    if (i < 0) return d;
    while (i < h.size()) {
        ++i;  // past ';'
        const qsizetype keyStart = i;
        while (i < h.size() && h[i] != '=' && h[i] != ';') ++i;
        const QByteArray key = trimmed(QByteArrayView(h).sliced(keyStart, i - keyStart)).toLower();
        // A parameter without '=' is ignored; the loop then steps over its ';'.
        if (i >= h.size() || h[i] == ';') continue;
        ++i;  // past '='
        const QByteArray value = paramValue(h, i);
        if (key == "name") {
            d.name = QString::fromUtf8(value);
        } else if (key == "filename") {
            // An empty filename stays non-null, since null means that the parameter was absent.
            d.fileName = value.isEmpty() ? QStringLiteral("") : QString::fromUtf8(value);
        } else if (key == "filename*") {
            // charset'language'percent-encoded
            const qsizetype q1 = value.indexOf('\'');
            const qsizetype q2 = q1 < 0 ? -1 : value.indexOf('\'', q1 + 1);
            if (q2 >= 0) {
                extendedName = QUrl::fromPercentEncoding(value.mid(q2 + 1));
                hasExtended = true;
            }
        }
    }
    // Applied after the loop so that "filename*" wins whichever of the two comes first.
    if (hasExtended) d.fileName = extendedName.isNull() ? QStringLiteral("") : extendedName;
    return d;
}

QByteArray boundaryOf(const QByteArray& contentType) {
    // The lower-case copy serves only to find the parameter. The value is cut from the original,
    // because the boundary must match the body byte for byte.
    const QByteArray lowerType = contentType.toLower();
    qsizetype at = lowerType.indexOf("boundary=");
    if (at < 0) return {};
    at += 9;
    qsizetype i = at;
    if (i < contentType.size() && contentType[i] == '"') {
        const qsizetype end = contentType.indexOf('"', i + 1);
        // An unclosed quote gives an empty boundary, which parseMultipart() rejects.
        return end < 0 ? QByteArray() : contentType.mid(i + 1, end - i - 1);
    }
    while (i < contentType.size() && contentType[i] != ';' && contentType[i] != ' ' &&
           contentType[i] != '\t')
        ++i;
    return contentType.mid(at, i - at);
}

}  // namespace

std::optional<QList<MultipartPart>> parseMultipart(const QByteArray& contentType,
                                                   const QByteArray& body, QString* error) {
    if (!contentType.toLower().startsWith("multipart/form-data")) {
        *error = QStringLiteral("请求必须为multipart/form-data");
        return std::nullopt;
    }
    const QByteArray boundary = boundaryOf(contentType);
    if (boundary.isEmpty() || boundary.size() > 200) {
        *error = QStringLiteral("缺少multipart边界");
        return std::nullopt;
    }
    // Each search starts where the last one ended, so the whole body is read once.
    const QByteArray delimiter = "--" + boundary;
    const QByteArray partEnd = "\r\n" + delimiter;
    // Anything before the first delimiter is skipped.
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0) {
        *error = QStringLiteral("multipart内容不完整");
        return std::nullopt;
    }
    QList<MultipartPart> parts;
    // With boundary AB and body "--AB\r\nA: b\r\n\r\nhi\r\n--AB--", pos goes from 0 to 4 and then
    // 6, headEnd is 10 and next is 16. The data is the 2 bytes from 14, and pos moves to 18, the
    // start of the next delimiter.
    for (;;) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--") return parts;  // closing delimiter
        if (body.mid(pos, 2) != "\r\n") break;
        // Tested after the closing delimiter, so a body of exactly 64 parts passes and a 65th
        // fails.
        if (parts.size() >= kMaxParts) {
            *error = QStringLiteral("multipart部分过多");
            return std::nullopt;
        }
        pos += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0 || headEnd - pos > kMaxPartHeadBytes) break;
        // The line break before a delimiter belongs to the delimiter, so it is not counted as
        // data.
        const qsizetype next = body.indexOf(partEnd, headEnd + 4);
        if (next < 0) break;

        MultipartPart part;
        for (const QByteArray& line : body.mid(pos, headEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const qsizetype colon = l.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = l.left(colon).trimmed().toLower();
            const QByteArray value = l.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                const Disposition d = readDisposition(value);
                part.name = d.name;
                part.fileName = d.fileName;
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        // sliced() gives a view into `body` without copying, so the body must outlive every use of
        // that view.
        part.data = QByteArrayView(body).sliced(headEnd + 4, next - headEnd - 4);
        parts.append(std::move(part));
        pos = next + 2;
    }
    *error = QStringLiteral("multipart内容不完整");
    return std::nullopt;
}
