// The news-body sanitiser on any markup: it must not crash or run away, and what it writes may
// hold only the elements it allows, links only to the web and pictures only from the platform's
// file previews. Text is escaped on the way out, so every '<' of the output opens a tag.
#include <cstddef>
#include <cstdint>

#include "util/html_sanitizer.h"

namespace {
const QUrl kBase(QStringLiteral("http://127.0.0.1:8080/api"));
const QString kPreview = QStringLiteral("http://127.0.0.1:8080/api/file-service/file/preview/");

const QStringList& allowedTags() {
    static const QStringList tags = {"p",     "br",   "h1", "h2",  "h3",   "h4",     "h5",
                                     "h6",    "ul",   "ol", "li",  "b",    "strong", "i",
                                     "em",    "u",    "s",  "del", "sub",  "sup",    "blockquote",
                                     "pre",   "code", "hr", "div", "span", "table",  "thead",
                                     "tbody", "tr",   "th", "td",  "a",    "img"};
    return tags;
}

// A tag's text is its name and then ` name="value"` pairs (values escaped: no '"' inside).
void checkTag(const QString& tag) {
    QString name = tag.section(u' ', 0, 0);
    if (name.startsWith(u'/')) name.remove(0, 1);
    if (!allowedTags().contains(name)) __builtin_trap();
    static const QStringList attributes = {"href",   "src",     "alt",    "width",
                                           "height", "colspan", "rowspan"};
    qsizetype at = tag.indexOf(u' ');
    while (at >= 0 && at < tag.size()) {
        const qsizetype equals = tag.indexOf(QStringLiteral("=\""), at);
        if (equals < 0) __builtin_trap();
        const QString attr = tag.mid(at + 1, equals - at - 1);
        const qsizetype close = tag.indexOf(u'"', equals + 2);
        if (close < 0 || !attributes.contains(attr)) __builtin_trap();
        const QString value = tag.mid(equals + 2, close - equals - 2);
        if (attr == u"href" && !value.startsWith(QStringLiteral("http://")) &&
            !value.startsWith(QStringLiteral("https://")))
            __builtin_trap();
        if (attr == u"src" && (!value.startsWith(kPreview) || value.size() == kPreview.size()))
            __builtin_trap();
        at = close + 1 < tag.size() ? close + 1 : -1;
        if (at >= 0 && tag[at] != u' ') __builtin_trap();
    }
}

void check(const QString& out) {
    for (qsizetype at = out.indexOf(u'<'); at >= 0; at = out.indexOf(u'<', at + 1)) {
        const qsizetype end = out.indexOf(u'>', at);
        if (end < 0) __builtin_trap();
        checkTag(out.mid(at + 1, end - at - 1));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    check(HtmlSanitizer::sanitize(html, kBase));
    return 0;
}
