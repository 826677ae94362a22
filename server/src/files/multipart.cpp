#include "files/multipart.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

QByteArray boundaryOf(const QByteArray& contentType) {
    static const QRegularExpression rx(QStringLiteral("boundary=(\"([^\"]+)\"|([^;\\s]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = rx.match(QString::fromLatin1(contentType));
    if (!m.hasMatch()) return {};
    return (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toLatin1();
}

// Value of `key` in a Content-Disposition header; RFC 5987 "key*" wins when present.
QString dispositionParam(const QByteArray& header, const QString& key) {
    const QString h = QString::fromUtf8(header);
    const QRegularExpression extended(QStringLiteral("(?:^|;)\\s*%1\\*=([^']*)'[^']*'([^;]+)")
                                          .arg(QRegularExpression::escape(key)),
                                      QRegularExpression::CaseInsensitiveOption);
    if (const auto m = extended.match(h); m.hasMatch())
        return QUrl::fromPercentEncoding(m.captured(2).trimmed().toLatin1());
    const QRegularExpression quoted(QStringLiteral("(?:^|;)\\s*%1=\"((?:[^\"\\\\]|\\\\.)*)\"")
                                        .arg(QRegularExpression::escape(key)),
                                    QRegularExpression::CaseInsensitiveOption);
    if (const auto m = quoted.match(h); m.hasMatch()) {
        QString v = m.captured(1);
        v.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        return v;
    }
    const QRegularExpression bare(
        QStringLiteral("(?:^|;)\\s*%1=([^;\\s]+)").arg(QRegularExpression::escape(key)),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = bare.match(h); m.hasMatch()) return m.captured(1);
    return {};
}

}  // namespace

std::optional<QList<MultipartPart>> parseMultipart(const QByteArray& contentType,
                                                   const QByteArray& body, QString* error) {
    if (!contentType.toLower().startsWith("multipart/form-data")) {
        *error = QStringLiteral("请求必须为multipart/form-data");
        return std::nullopt;
    }
    const QByteArray boundary = boundaryOf(contentType);
    if (boundary.isEmpty()) {
        *error = QStringLiteral("缺少multipart边界");
        return std::nullopt;
    }
    const QByteArray delimiter = "--" + boundary;
    int pos = body.indexOf(delimiter);
    if (pos < 0) {
        *error = QStringLiteral("multipart内容不完整");
        return std::nullopt;
    }
    QList<MultipartPart> parts;
    for (;;) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--") return parts;  // closing delimiter
        if (body.mid(pos, 2) != "\r\n") break;
        pos += 2;
        const int headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0) break;
        const int next = body.indexOf("\r\n" + delimiter, headEnd + 4);
        if (next < 0) break;

        MultipartPart part;
        for (const QByteArray& line : body.mid(pos, headEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const int colon = l.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = l.left(colon).trimmed().toLower();
            const QByteArray value = l.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = dispositionParam(value, QStringLiteral("name"));
                if (value.contains("filename"))
                    part.fileName = dispositionParam(value, QStringLiteral("filename"));
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(std::move(part));
        pos = next + 2;
    }
    *error = QStringLiteral("multipart内容不完整");
    return std::nullopt;
}
