#include "util/html_sanitizer.h"

#include <gumbo.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

constexpr qsizetype kMaxInputBytes = 2 * 1024 * 1024;
constexpr qsizetype kMaxMarkup = 8192;
constexpr size_t kMaxParseMemory = 32 * 1024 * 1024;
constexpr std::chrono::milliseconds kMaxParseTime{1000};
constexpr size_t kMaxDepth = 64;
constexpr int kMaxPictureSide = 4096;
// Qt builds every cell a span reaches: a huge rowspan is a huge table.
constexpr int kMaxSpan = 64;

// Gumbo sets no limits of its own: misnested formatting elements are re-created inside every
// later block (nodes grow with the square of the input) and each attribute is compared with
// all earlier ones of its tag (time grows likewise). All its memory comes from here, and past
// the budget the parse is abandoned by a longjmp; only gumbo's C frames and take() lie in
// between, so no destructor is skipped. Nothing is freed one by one, which also spares
// gumbo's recursive destroy, which runs out of stack on deep trees.
class Arena {
public:
    std::jmp_buf abandon;

    static void* allocate(void* self, size_t size) { return static_cast<Arena*>(self)->take(size); }
    static void release(void*, void*) {}

private:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kBlock = 256 * 1024;
    static constexpr size_t kAlign = alignof(std::max_align_t);

    void* take(size_t size) {
        size = std::max<size_t>(kAlign, (size + kAlign - 1) & ~(kAlign - 1));
        if (size > kMaxParseMemory - m_used || (++m_calls % 64 == 0 && Clock::now() > m_deadline))
            std::longjmp(abandon, 1);
        m_used += size;
        if (size > kBlock / 4) return newBlock(size);
        if (size > m_left) {
            m_next = newBlock(kBlock);
            m_left = kBlock;
        }
        std::byte* at = m_next;
        m_next += size;
        m_left -= size;
        return at;
    }
    std::byte* newBlock(size_t size) {
        m_blocks.emplace_back(new std::byte[size]);
        return m_blocks.back().get();
    }

    const Clock::time_point m_deadline = Clock::now() + kMaxParseTime;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_next = nullptr;
    size_t m_left = 0;
    size_t m_used = 0;
    unsigned m_calls = 0;
};

// No C++ object may live in the frame the longjmp returns to.
GumboOutput* parseWithin(Arena& arena, const QByteArray& utf8) {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Arena::allocate;
    options.deallocator = &Arena::release;
    options.userdata = &arena;
    options.max_errors = 0;
    options.fragment_context = GUMBO_TAG_BODY;
    if (setjmp(arena.abandon) != 0) return nullptr;
    return gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
}

bool endsTagName(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '/' || c == '>';
}

bool foreignTagAt(QByteArrayView text, qsizetype at) {
    for (QByteArrayView name : {QByteArrayView("svg"), QByteArrayView("math")}) {
        if (text.size() - at < name.size() ||
            qstrnicmp(text.data() + at, name.data(), size_t(name.size())) != 0)
            continue;
        if (text.size() - at == name.size() || endsTagName(text[at + name.size()])) return true;
    }
    return false;
}

// Gumbo 0.10.1 fails assertions, and so aborts the process, on some markup inside svg and
// math (CDATA in a table, for one). Both are dropped anyway, so their tags are renamed to an
// unknown element before the parser sees them: no markup then reaches its foreign-content rules.
constexpr char kForeignPrefix[] = "x-";

QByteArray renameForeign(const QByteArray& utf8) {
    QByteArray out;
    out.reserve(utf8.size());
    qsizetype copied = 0;
    for (qsizetype i = utf8.indexOf('<'); i >= 0; i = utf8.indexOf('<', i + 1)) {
        const qsizetype name = i + 1 + (i + 1 < utf8.size() && utf8[i + 1] == '/');
        if (!foreignTagAt(utf8, name)) continue;
        out.append(utf8.constData() + copied, name - copied);
        out.append(kForeignPrefix);
        copied = name;
    }
    out.append(utf8.constData() + copied, utf8.size() - copied);
    return out;
}

bool isRenamedForeign(const GumboElement& e) {
    if (e.tag != GUMBO_TAG_UNKNOWN || !e.original_tag.data) return false;
    GumboStringPiece name = e.original_tag;
    gumbo_tag_from_original_text(&name);
    const QByteArrayView text(name.data, qsizetype(name.length));
    const qsizetype prefix = qsizetype(sizeof kForeignPrefix) - 1;
    return text.size() > prefix && text.first(prefix).compare(kForeignPrefix) == 0 &&
           foreignTagAt(text.sliced(prefix), 0);
}

// "<svg/>" is empty, but the renamed element ignores the slash and holds what follows.
bool writtenSelfClosing(const GumboElement& e) {
    const GumboStringPiece& tag = e.original_tag;
    return tag.length >= 2 && tag.data[tag.length - 2] == '/' && tag.data[tag.length - 1] == '>';
}

// The tree builder's costs grow with the square of the number of tags, so '<' is counted too.
QByteArray boundedUtf8(const QString& html) {
    QByteArray utf8 = QStringView(html).left(kMaxInputBytes).toUtf8();
    qsizetype end = utf8.size();
    if (end > kMaxInputBytes) {
        end = kMaxInputBytes;
        while (end > 0 && (uchar(utf8[end]) & 0xC0) == 0x80) --end;
    }
    qsizetype seen = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (utf8[i] == '<' && ++seen > kMaxMarkup) {
            end = i;
            break;
        }
    }
    utf8.truncate(end);
    return renameForeign(utf8);
}

bool isOneOf(GumboTag tag, std::initializer_list<GumboTag> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool dropsContent(GumboTag tag) {
    return isOneOf(tag,
                   {GUMBO_TAG_SCRIPT,   GUMBO_TAG_STYLE,  GUMBO_TAG_TEMPLATE, GUMBO_TAG_NOSCRIPT,
                    GUMBO_TAG_IFRAME,   GUMBO_TAG_OBJECT, GUMBO_TAG_EMBED,    GUMBO_TAG_APPLET,
                    GUMBO_TAG_FORM,     GUMBO_TAG_INPUT,  GUMBO_TAG_BUTTON,   GUMBO_TAG_TEXTAREA,
                    GUMBO_TAG_SELECT,   GUMBO_TAG_OPTION, GUMBO_TAG_OPTGROUP, GUMBO_TAG_DATALIST,
                    GUMBO_TAG_KEYGEN,   GUMBO_TAG_LINK,   GUMBO_TAG_META,     GUMBO_TAG_BASE,
                    GUMBO_TAG_SVG,      GUMBO_TAG_MATH,   GUMBO_TAG_AUDIO,    GUMBO_TAG_VIDEO,
                    GUMBO_TAG_SOURCE,   GUMBO_TAG_TRACK,  GUMBO_TAG_PARAM,    GUMBO_TAG_CANVAS,
                    GUMBO_TAG_HEAD,     GUMBO_TAG_TITLE,  GUMBO_TAG_NOEMBED,  GUMBO_TAG_NOFRAMES,
                    GUMBO_TAG_FRAMESET, GUMBO_TAG_FRAME,  GUMBO_TAG_COLGROUP, GUMBO_TAG_COL});
}

bool isAllowed(GumboTag tag) {
    return isOneOf(tag, {GUMBO_TAG_P,     GUMBO_TAG_H1,  GUMBO_TAG_H2,         GUMBO_TAG_H3,
                         GUMBO_TAG_H4,    GUMBO_TAG_H5,  GUMBO_TAG_H6,         GUMBO_TAG_UL,
                         GUMBO_TAG_OL,    GUMBO_TAG_LI,  GUMBO_TAG_B,          GUMBO_TAG_STRONG,
                         GUMBO_TAG_I,     GUMBO_TAG_EM,  GUMBO_TAG_U,          GUMBO_TAG_S,
                         GUMBO_TAG_DEL,   GUMBO_TAG_SUB, GUMBO_TAG_SUP,        GUMBO_TAG_PRE,
                         GUMBO_TAG_CODE,  GUMBO_TAG_DIV, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_SPAN,
                         GUMBO_TAG_TABLE, GUMBO_TAG_A,   GUMBO_TAG_CAPTION});
}

bool isHeading(GumboTag tag) {
    return isOneOf(
        tag, {GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6});
}

bool isTableStructure(GumboTag tag) {
    return isOneOf(tag, {GUMBO_TAG_TABLE, GUMBO_TAG_THEAD, GUMBO_TAG_TBODY, GUMBO_TAG_TR});
}

bool isTablePart(GumboTag tag) {
    return isOneOf(tag, {GUMBO_TAG_THEAD, GUMBO_TAG_TBODY, GUMBO_TAG_TFOOT, GUMBO_TAG_TR,
                         GUMBO_TAG_TD, GUMBO_TAG_TH});
}

bool fitsTable(GumboTag parent, GumboTag tag) {
    switch (parent) {
        case GUMBO_TAG_TABLE:
            return isOneOf(tag, {GUMBO_TAG_THEAD, GUMBO_TAG_TBODY, GUMBO_TAG_TFOOT});
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TBODY:
            return tag == GUMBO_TAG_TR;
        case GUMBO_TAG_TR:
            return tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH;
        default:
            return false;
    }
}

// A start tag of these ends an open p on the next parse.
bool closesParagraph(GumboTag tag) {
    return isHeading(tag) ||
           isOneOf(tag, {GUMBO_TAG_P, GUMBO_TAG_DIV, GUMBO_TAG_UL, GUMBO_TAG_OL, GUMBO_TAG_LI,
                         GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_PRE, GUMBO_TAG_TABLE, GUMBO_TAG_HR});
}

// A table caption cannot stay in place (its text would be moved out of the table on the next
// parse), so it is written as a paragraph before the table; a footer is one more body.
GumboTag writtenAs(GumboTag tag) {
    if (tag == GUMBO_TAG_CAPTION) return GUMBO_TAG_P;
    if (tag == GUMBO_TAG_TFOOT) return GUMBO_TAG_TBODY;
    return tag;
}

void appendEscaped(QString& out, QStringView text, bool attribute) {
    for (QChar c : text) {
        switch (c.unicode()) {
            case u'&':
                out += u"&amp;";
                break;
            case u'<':
                out += u"&lt;";
                break;
            case u'>':
                out += u"&gt;";
                break;
            case u'"':
                out += attribute ? QStringView(u"&quot;") : QStringView(u"\"");
                break;
            default:
                out += c;
        }
    }
}

int defaultPort(const QString& scheme) {
    if (scheme == u"https") return 443;
    if (scheme == u"http") return 80;
    return -1;
}

bool isWeb(const QUrl& url) {
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a.scheme())) == b.port(defaultPort(b.scheme()));
}

// As browsers read an address: tabs and line breaks anywhere are ignored, and so are controls
// and spaces at either end ("\x01javascript:" is javascript:).
QString cleanAddress(const char* raw) {
    QString text = QString::fromUtf8(raw);
    text.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20) ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20) --end;
    return text.mid(begin, end - begin);
}

// A positive whole number in plain digits, at most cap; "" for anything else.
QString boundedNumber(const GumboAttribute* attr, int cap) {
    if (!attr || !*attr->value) return {};
    long long value = 0;
    for (const char* c = attr->value; *c; ++c) {
        if (*c < '0' || *c > '9') return {};
        value = std::min<long long>(value * 10 + (*c - '0'), cap);
    }
    return value > 0 ? QString::number(value) : QString();
}

class Writer {
public:
    explicit Writer(const QUrl& base)
        : m_base(base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment)) {
        // The server's addresses are relative to the API base, so its path is a directory even
        // without a trailing slash.
        if (!m_base.path().endsWith(u'/')) m_base.setPath(m_base.path() + u'/');
    }

    QString write(const GumboNode* root) {
        pushChildren(root->v.element.children, false);
        while (!m_work.empty()) {
            const Work work = m_work.back();
            m_work.pop_back();
            switch (work.kind) {
                case Work::Enter:
                    enter(work.node);
                    break;
                case Work::OpenTable:
                    m_out += u"<table>";
                    m_open.push_back(GUMBO_TAG_TABLE);
                    break;
                case Work::Close:
                    m_out += u"</";
                    m_out += QLatin1String(gumbo_normalized_tagname(m_open.back()));
                    m_out += u'>';
                    m_open.pop_back();
                    break;
            }
        }
        return m_out;
    }

private:
    struct Work {
        enum Kind { Enter, OpenTable, Close } kind;
        const GumboNode* node;
    };

    void pushChildren(const GumboVector& children, bool skipCaptions) {
        for (unsigned i = children.length; i-- > 0;) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (skipCaptions && child->type == GUMBO_NODE_ELEMENT &&
                child->v.element.tag == GUMBO_TAG_CAPTION)
                continue;
            m_work.push_back({Work::Enter, child});
        }
    }
    void pushCaptions(const GumboVector& children) {
        for (unsigned i = children.length; i-- > 0;) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_CAPTION)
                m_work.push_back({Work::Enter, child});
        }
    }

    GumboTag parent() const { return m_open.empty() ? GUMBO_TAG_LAST : m_open.back(); }

    // The checks below keep the output a tree the parser reads back unchanged: an element it
    // would close or move on the next parse is written as its content instead.
    bool paragraphOpen() const {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (*it == GUMBO_TAG_P) return true;
            if (isOneOf(*it, {GUMBO_TAG_TABLE, GUMBO_TAG_TD, GUMBO_TAG_TH})) return false;
        }
        return false;
    }
    bool listItemOpen() const {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (*it == GUMBO_TAG_LI) return true;
            if (isHeading(*it) ||
                isOneOf(*it, {GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_OL, GUMBO_TAG_UL, GUMBO_TAG_PRE,
                              GUMBO_TAG_TABLE, GUMBO_TAG_THEAD, GUMBO_TAG_TBODY, GUMBO_TAG_TR,
                              GUMBO_TAG_TD, GUMBO_TAG_TH}))
                return false;
        }
        return false;
    }
    bool linkOpen() const {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (*it == GUMBO_TAG_A) return true;
            if (*it == GUMBO_TAG_TD || *it == GUMBO_TAG_TH) return false;
        }
        return false;
    }

    void enter(const GumboNode* node) {
        switch (node->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
            case GUMBO_NODE_CDATA:
                text(node->v.text.text);
                return;
            case GUMBO_NODE_ELEMENT:
                element(node);
                return;
            default:
                return;
        }
    }

    void text(const char* utf8) {
        // Only whitespace is found here, and text would be moved out of the table anyway.
        if (isTableStructure(parent())) return;
        const QString content = QString::fromUtf8(utf8);
        // The parser drops one line break right after <pre>, so a leading one is doubled.
        if (parent() == GUMBO_TAG_PRE && m_out.size() == m_preStart && content.startsWith(u'\n'))
            m_out += u'\n';
        appendEscaped(m_out, content, false);
    }

    void element(const GumboNode* node) {
        const GumboElement& e = node->v.element;
        if (e.tag_namespace != GUMBO_NAMESPACE_HTML || dropsContent(e.tag)) return;
        if (isRenamedForeign(e)) {
            if (writtenSelfClosing(e)) pushChildren(e.children, false);
            return;
        }
        if (isTableStructure(parent())) {
            if (fitsTable(parent(), e.tag)) open(node, writtenAs(e.tag), spans(e));
            return;
        }
        switch (e.tag) {
            case GUMBO_TAG_BR:
                m_out += u"<br>";
                return;
            case GUMBO_TAG_HR:
                if (!paragraphOpen()) m_out += u"<hr>";
                return;
            case GUMBO_TAG_IMG:
                picture(e);
                return;
            default:
                break;
        }
        const GumboTag tag = writtenAs(e.tag);
        const bool keep = isAllowed(e.tag) && !isTablePart(e.tag) && m_open.size() < kMaxDepth &&
                          !(closesParagraph(tag) && paragraphOpen()) &&
                          !(isHeading(tag) && isHeading(parent())) &&
                          !(tag == GUMBO_TAG_LI && listItemOpen()) &&
                          !(tag == GUMBO_TAG_A && linkOpen()) &&
                          // A table needs room for its body, row and cell.
                          !(tag == GUMBO_TAG_TABLE && m_open.size() + 4 > kMaxDepth);
        if (!keep) {
            pushChildren(e.children, false);
            return;
        }
        if (tag == GUMBO_TAG_TABLE) {
            m_work.push_back({Work::Close, node});
            pushChildren(e.children, true);
            m_work.push_back({Work::OpenTable, node});
            pushCaptions(e.children);
            return;
        }
        QString attributes;
        if (tag == GUMBO_TAG_A) {
            const QString href = linkAddress(e);
            if (href.isEmpty()) {
                pushChildren(e.children, false);
                return;
            }
            attributes = attribute(u"href", href);
        }
        open(node, tag, attributes);
    }

    void open(const GumboNode* node, GumboTag tag, const QString& attributes) {
        m_out += u'<';
        m_out += QLatin1String(gumbo_normalized_tagname(tag));
        m_out += attributes;
        m_out += u'>';
        if (tag == GUMBO_TAG_PRE) m_preStart = m_out.size();
        m_open.push_back(tag);
        m_work.push_back({Work::Close, node});
        pushChildren(node->v.element.children, false);
    }

    static QString attribute(QStringView name, const QString& value) {
        QString out;
        out += u' ';
        out += name;
        out += u"=\"";
        appendEscaped(out, value, true);
        out += u'"';
        return out;
    }

    static QString spans(const GumboElement& e) {
        if (e.tag != GUMBO_TAG_TD && e.tag != GUMBO_TAG_TH) return {};
        QString out;
        for (const char* name : {"colspan", "rowspan"}) {
            const QString value = boundedNumber(gumbo_get_attribute(&e.attributes, name), kMaxSpan);
            if (!value.isEmpty()) out += attribute(QString::fromLatin1(name), value);
        }
        return out;
    }

    QUrl resolve(const GumboElement& e, const char* name) const {
        const GumboAttribute* attr = gumbo_get_attribute(&e.attributes, name);
        if (!attr) return {};
        QString address = cleanAddress(attr->value);
        if (address.isEmpty()) return {};
        // "/x" is relative to the API base, as FileService::previewFileUrl builds addresses:
        // base + "/file-service/file/preview/" + id. "//host/x" still names another host.
        if (address.startsWith(u'/') && !address.startsWith(u"//"))
            address.replace(0, 1, QStringLiteral("./"));
        const QUrl relative(address);
        return relative.isValid() ? m_base.resolved(relative) : QUrl();
    }

    QString linkAddress(const GumboElement& e) const {
        const QUrl url = resolve(e, "href");
        return isWeb(url) ? url.toString(QUrl::FullyEncoded) : QString();
    }

    // Pictures load with the session's token: only the file service's previews, never another
    // platform address (a GET there could change something in the reader's name).
    bool isPlatformPicture(const QUrl& url) const {
        if (!isWeb(url) || !isWeb(m_base) || !sameOrigin(url, m_base) ||
            !url.userInfo().isEmpty() || url.hasQuery())
            return false;
        const QString prefix = m_base.path() + QStringLiteral("file-service/file/preview/");
        const QString path = url.path();
        return path.size() > prefix.size() && path.startsWith(prefix) &&
               !path.sliced(prefix.size()).contains(u'/');
    }

    void picture(const GumboElement& e) {
        const QUrl url = resolve(e, "src");
        // The Text fetches every picture it shows: one from another host would tell that host
        // who reads what, and data: or file: ones are not the platform's to show.
        if (!isPlatformPicture(url)) return;
        m_out += u"<img";
        m_out += attribute(u"src", url.toString(QUrl::FullyEncoded));
        if (const GumboAttribute* alt = gumbo_get_attribute(&e.attributes, "alt"))
            m_out += attribute(u"alt", QString::fromUtf8(alt->value));
        for (const char* name : {"width", "height"}) {
            const QString value =
                boundedNumber(gumbo_get_attribute(&e.attributes, name), kMaxPictureSide);
            if (!value.isEmpty()) m_out += attribute(QString::fromLatin1(name), value);
        }
        m_out += u'>';
    }

    QUrl m_base;
    QString m_out;
    qsizetype m_preStart = -1;
    std::vector<GumboTag> m_open;
    std::vector<Work> m_work;
};

}  // namespace

QString HtmlSanitizer::sanitize(const QString& html, const QUrl& base) {
    const QByteArray utf8 = boundedUtf8(html);
    if (utf8.isEmpty()) return {};
    Arena arena;
    const GumboOutput* output = parseWithin(arena, utf8);
    if (!output) return {};
    return Writer(base).write(output->root);
}
