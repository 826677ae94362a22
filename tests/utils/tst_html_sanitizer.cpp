/*
 * Feeds HTML to HtmlSanitizer::sanitize and compares the exact text it returns. One table of
 * inputs serves two tests: the first checks the output against the expected text, the second
 * sanitizes the output again and requires no change. That second demand explains many expected
 * values, since nesting that a parser would rearrange on the next reading has to be flattened the
 * first time. A separate table checks which picture addresses are kept for a given API base and
 * how they are written.
 */
#include <QTest>

#include "util/html_sanitizer.h"

namespace {
// The base has both a port and a path, so the rows can tell apart a wrong port, a lost "/api" and
// a wrong host.
const QUrl kBase(QStringLiteral("http://127.0.0.1:8080/api"));
const QString kPreview = QStringLiteral("http://127.0.0.1:8080/api/file-service/file/preview/");

// Misnested formatting elements are rebuilt inside every later block: a few kilobytes ask
// the parser for gigabytes.
QString formattingBomb() {
    // The ids differ because an HTML parser keeps at most three identical open formatting elements
    // for rebuilding. With 2000 distinct ones, each of the 4000 later blocks would get 2000
    // copies, about 8 million elements.
    QString html = QStringLiteral("<div>");
    for (int i = 0; i < 2000; ++i) html += QStringLiteral("<b id=%1>").arg(i);
    return html + QStringLiteral("</div>") + QStringLiteral("<div>x</div>").repeated(4000);
}
}  // namespace

class TestHtmlSanitizer : public QObject {
    Q_OBJECT

    static void addRows() {
        // Both data functions call this, so a new row is checked for its output and for stability
        // at once.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");

        QTest::newRow("script and its content") << "<p>a<script>alert(1)</script>b</p>"
                                                << "<p>ab</p>";
        QTest::newRow("style and its content") << "<style>p{color:red}</style><p>x</p>"
                                               << "<p>x</p>";
        // These elements go together with everything inside them, even plain text such as "t2".
        // Unknown elements further down lose just their tags.
        QTest::newRow("iframe, form and controls")
            << "<iframe src=\"http://e.example/\">t</iframe><form action=\"/x\">t2<input "
               "name=a><select><option>o</option></select><button>b</button></form>z"
            << "z";
        QTest::newRow("svg with a link and a script")
            << "<svg><a href=\"http://x.example/\">x</a><script>1</script></svg>t"
            << "t";
        // The parser meets a CDATA section and a missing end tag inside the svg; the svg vanishes
        // and the table around it is still closed properly.
        QTest::newRow("svg markup that trips the parser") << "<table><svg><desc><![CDATA[d]]> "
                                                          << "<table></table>";
        QTest::newRow("svg in capitals, math")
            << "<SVG onload=alert(1)><text>x</text></SVG>y<p>a<math><mi>x</mi></math>b</p>"
            << "y<p>ab</p>";
        // Inside svg a "/>" really ends the element. Read as an ordinary start tag, it would
        // swallow b and c.
        QTest::newRow("self-closed svg keeps what follows") << "<p>a<svg/>b<svg />c</p>"
                                                            << "<p>abc</p>";
        QTest::newRow("noscript, template, textarea, title")
            << "<noscript><p>n</p></noscript><template><p>x</p></template>"
               "<textarea><b>x</b></textarea><title>t</title>k"
            << "k";
        // Attributes are written from a fixed choice, so onerror disappears, and the relative
        // address comes out in full.
        QTest::newRow("picture with onerror")
            << "<img src=file-service/file/preview/x onerror=alert(1)>"
            << "<img src=\"" + kPreview + "x\">";
        QTest::newRow("event handler, style, class, id")
            << "<p style=\"color:red\" class=\"c\" id=\"i\" onclick=\"x()\">t <span "
               "style=\"font-size:9px\" onmouseover=\"x()\">s</span></p>"
            << "<p>t <span>s</span></p>";
        // A link whose address is refused loses its tag and keeps its text. The same result is
        // expected for each disguised scheme below.
        QTest::newRow("javascript link") << "<a href=\"javascript:alert(1)\">x</a>"
                                         << "x";
        QTest::newRow("mixed case scheme") << "<a href=\"JaVaScRiPt:alert(1)\">x</a>"
                                           << "x";
        // &#106; is "j", so the scheme has to be judged after entities are decoded, not on the raw
        // text.
        QTest::newRow("entity-encoded scheme") << "<a href=\"&#106;avascript:alert(1)\">x</a>"
                                               << "x";
        QTest::newRow("hex entities and named colon")
            << "<a href=\"&#x6A;avascript&colon;alert(1)\">x</a>"
            << "x";
        // Browsers strip control characters and spaces before an address, so this one would still
        // run as javascript.
        QTest::newRow("control character before scheme")
            << QStringLiteral("<a href=\"\x01javascript:alert(1)\">x</a>") << "x";
        QTest::newRow("space before scheme") << "<a href=\" javascript:alert(1)\">x</a>"
                                             << "x";
        // Browsers also remove tabs and line breaks from within an address, which makes "java",
        // tab, "script:" one word again.
        QTest::newRow("tab inside scheme") << "<a href=\"java&#9;script:alert(1)\">x</a>"
                                           << "x";
        QTest::newRow("line break inside scheme") << "<a href=\"java\nscript:alert(1)\">x</a>"
                                                  << "x";
        QTest::newRow("vbscript link") << "<a href=\"vbscript:msgbox(1)\">x</a>"
                                       << "x";
        QTest::newRow("data link") << "<a href=\"data:text/html;base64,PHNjcmlwdD4=\">x</a>"
                                   << "x";
        QTest::newRow("file and mail links")
            << "<a href=\"file:///etc/passwd\">f</a><a href=\"mailto:a@b.example\">m</a>"
            << "fm";
        // A missing and an empty href are treated alike: no link, just the text.
        QTest::newRow("link without address") << "<a name=\"top\">t</a><a href=\"\">e</a>"
                                              << "te";
        // The &amp; is decoded on reading and encoded once on writing; doing just one of the two
        // would lose it or give &amp;amp;.
        QTest::newRow("web link, extra attributes dropped")
            << "<a href=\"https://example.com/a?b=1&amp;c=2\" onclick=\"x()\" "
               "target=\"_blank\">x</a>"
            << "<a href=\"https://example.com/a?b=1&amp;c=2\">x</a>";
        // A leading slash means the API base, not the host: ordinary URL resolution would drop
        // "/api" here.
        QTest::newRow("root-relative link") << "<a href=\"/news/7\">n</a>"
                                            << "<a href=\"http://127.0.0.1:8080/api/news/7\">n</a>";
        // Links cannot nest; the parser ends the first when the second starts, which gives two
        // neighbours.
        QTest::newRow("link in a link stays one link")
            << "<a href=\"http://a.example/\">1<a href=\"http://b.example/\">2</a></a>"
            << "<a href=\"http://a.example/\">1</a><a href=\"http://b.example/\">2</a>";
        QTest::newRow("data picture") << "<img src=\"data:image/png;base64,iVBORw0KGgo=\">"
                                      << "";
        // A refused picture is removed whole, and its alt text does not remain in its place.
        QTest::newRow("picture from another host") << "<p><img src=\"http://evil.example/p.png\" "
                                                      "alt=\"a\"></p>"
                                                   << "<p></p>";
        QTest::newRow("picture on another port") << "<img src=\"http://127.0.0.1:8081/api/p\">"
                                                 << "";
        // Two leading slashes name a host, so this must not be mistaken for a root-relative path
        // like the ones below.
        QTest::newRow("picture without scheme on another host")
            << "<img src=\"//evil.example/p.png\">"
            << "";
        QTest::newRow("platform picture, absolute")
            << "<img src=\"http://127.0.0.1:8080/api/file-service/file/preview/abc\" alt=\"图\">"
            << "<img src=\"" + kPreview + "abc\" alt=\"图\">";
        QTest::newRow("platform picture, root-relative")
            << "<img src=\"/file-service/file/preview/abc\">"
            << "<img src=\"" + kPreview + "abc\">";
        QTest::newRow("platform picture, relative") << "<img src=\"file-service/file/preview/abc\">"
                                                    << "<img src=\"" + kPreview + "abc\">";
        // For a, 300 is kept and 99999999999, too big for 32 bits, is capped at 4096. For b, "50%"
        // and " 30" are not pure digits and are dropped. For c, 0 is dropped and 007 becomes 7.
        QTest::newRow("picture size: digits kept, capped, others dropped")
            << "<img src=\"/file-service/file/preview/a\" width=\"300\" height=\"99999999999\" "
               "style=\"x\" srcset=\"http://evil.example/x 2x\"><img "
               "src=\"/file-service/file/preview/b\" width=\"50%\" height=\" 30\"><img "
               "src=\"/file-service/file/preview/c\" width=\"0\" height=\"007\">"
            << "<img src=\"" + kPreview + "a\" width=\"300\" height=\"4096\">" + "<img src=\"" +
                   kPreview + "b\">" + "<img src=\"" + kPreview + "c\" height=\"7\">";
        // The decoded alt starts with a quote and ">", which would end the attribute if written
        // back as they are, so they are escaped again.
        QTest::newRow("markup in alt is text")
            << "<img src=\"/file-service/file/preview/a\" alt=\"&quot;&gt;<script>x</script>\">"
            << "<img src=\"" + kPreview +
                   "a\" "
                   "alt=\"&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">";
        // When b closes while i is open, the parser closes i inside b and opens a new i for the y
        // that follows.
        QTest::newRow("misnested formatting") << "<b><i>x</b>y</i>"
                                              << "<b><i>x</i></b><i>y</i>";
        QTest::newRow("unclosed elements") << "<p>one<p>two<ul><li>a<li>b"
                                           << "<p>one</p><p>two</p><ul><li>a</li><li>b</li></ul>";
        // The open quote swallows everything up to the end of the input, so no tag is ever
        // completed and nothing comes out.
        QTest::newRow("unclosed attribute") << "<p title=\"x>y</p>"
                                            << "";
        // A "<" followed by a space or another "<" is text. In "<<p>>x" the first is text, then a
        // paragraph opens that holds ">x". Quotes need no escape in text.
        QTest::newRow("text that looks like markup")
            << "a < b && c > d \"q\" &lt;script&gt; <<p>>x"
            << "a &lt; b &amp;&amp; c &gt; d \"q\" &lt;script&gt; &lt;<p>&gt;x</p>";
        // Entities come out as the characters themselves, including the no-break space; the
        // ampersand has to stay encoded.
        QTest::newRow("entities decoded")
            << "&nbsp;&copy;&#x4E2D;&amp;" << QString::fromUtf8("\u00a0\u00a9\u4e2d&amp;");
        QTest::newRow("comments dropped") << "a<!-- <script>x</script> -->b"
                                          << "ab";
        QTest::newRow("unknown elements give their text")
            << "<font color=red>x</font><center>y</center><x-card>z</x-card>"
            << "xyz";
        // A parser accepts the div here because marquee shields the open paragraph. With marquee
        // unwrapped, a div directly in p would end the paragraph on the next reading, so the div
        // is unwrapped too.
        QTest::newRow("block inside a paragraph") << "<p>a<marquee><div>b</div></marquee>c</p>"
                                                  << "<p>abc</p>";
        // The same with list items: without center between them, the inner li would close the
        // outer one when read again.
        QTest::newRow("list item inside a list item")
            << "<ul><li>a<center><li>b</li></center></li></ul>"
            << "<ul><li>ab</li></ul>";
        // Once font is gone, an h2 directly inside an h1 would end it on the next reading.
        QTest::newRow("heading inside a heading") << "<h1><font><h2>x</h2></font></h1>"
                                                  << "<h1>x</h1>";
        QTest::newRow("rule inside a paragraph") << "<p>a<marquee><hr></marquee>b</p>"
                                                 << "<p>ab</p>";
        QTest::newRow("kept blocks and inline elements")
            << "<div>d</div><blockquote>q</blockquote><p><strong>s</strong><em>e</em><u>u</u>"
               "<s>x</s><del>d</del><sub>2</sub><sup>3</sup><code>c</code><br/>n</p><hr>"
               "<h6>h</h6><ol><li>o</li></ol>"
            << "<div>d</div><blockquote>q</blockquote><p><strong>s</strong><em>e</em><u>u</u>"
               "<s>x</s><del>d</del><sub>2</sub><sup>3</sup><code>c</code><br>n</p><hr>"
               "<h6>h</h6><ol><li>o</li></ol>";
        // The parser adds the tbody. A rowspan of "3x" is not a number and is dropped, and a
        // colspan of 1000 is capped at 64.
        QTest::newRow("table") << "<table border=1 style=\"w\"><tr><th colspan=\"2\" "
                                  "class=\"c\">h</th></tr><tr><td rowspan=\"3x\">a</td><td "
                                  "colspan=\"1000\">b</td></tr></table>"
                               << "<table><tbody><tr><th colspan=\"2\">h</th></tr><tr><td>a</td>"
                                  "<td colspan=\"64\">b</td></tr></tbody></table>";
        // The caption turns into a paragraph before the table, the column group is dropped and the
        // footer becomes a body.
        QTest::newRow("table caption, head, footer and columns")
            << "<table><caption>c</caption><colgroup><col span=2></colgroup><thead><tr><th>h"
               "</th></tr></thead><tfoot><tr><td>f</td></tr></tfoot></table>"
            << "<p>c</p><table><thead><tr><th>h</th></tr></thead><tbody><tr><td>f</td></tr>"
               "</tbody></table>";
        // Text that stands in a table outside its cells is moved in front of the table by the
        // parser, so x and y join up.
        QTest::newRow("text around table cells")
            << "<table>x<tr>y<td>z</td></tr></table>"
            << "xy<table><tbody><tr><td>z</td></tr></tbody></table>";
        // A parser ignores one line break right after <pre>. Text that itself starts with one
        // therefore needs an extra break when written, or every further pass would lose a line.
        QTest::newRow("leading line break in pre") << "<pre>\n\nline\n  two</pre><pre>\nx</pre>"
                                                   << "<pre>\n\nline\n  two</pre><pre>x</pre>";
        // Nesting stops at 64 levels; deeper tags are left out while their text is kept.
        QTest::newRow("deep nesting flattened")
            << QString("<div>").repeated(100) + "x"
            << QString("<div>").repeated(64) + "x" + QString("</div>").repeated(64);
        // After 62 blocks, table, tbody, tr and td would need levels 63 to 66. As the cells do not
        // fit within 64, the whole table goes and its text stays, instead of a table cut off
        // halfway.
        QTest::newRow("table without room for its cells")
            << QString("<div>").repeated(62) + "<table><tr><td>a</td><td>b</td></tr></table>"
            << QString("<div>").repeated(62) + "ab" + QString("</div>").repeated(62);
        QTest::newRow("input cut at 2 MiB")
            << QString(3 * 1024 * 1024, u'a') << QString(2 * 1024 * 1024, u'a');
        // The limit counts UTF-8 bytes: one byte is left and 中 needs three, so the cut falls
        // before it and not inside it.
        QTest::newRow("cut before a whole character")
            << QString(2 * 1024 * 1024 - 1, u'a') + QStringLiteral("中文")
            << QString(2 * 1024 * 1024 - 1, u'a');
        QTest::newRow("markup count bounded")
            << QString("<br>").repeated(10000) << QString("<br>").repeated(8192);
        // When parsing costs too much the result is empty, not the part read so far.
        QTest::newRow("parse over budget") << formattingBomb() << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("article")
            << "<h2 style=\"text-align:center\">调解工作简报</h2>\n"
               "<p class=\"MsoNormal\">本月受理纠纷 <b>36</b> 件，成功率 <em>92%</em>。</p>\n"
               "<ul><li>邻里纠纷 12 件</li><li>婚姻家庭 9 件</li></ul>\n"
               "<p><img src=\"/file-service/file/preview/a1\" alt=\"现场\" width=\"600\" "
               "height=\"400\" style=\"max-width:100%\"></p>\n"
               "<p><img src=\"http://127.0.0.1:8080/api/file-service/file/preview/b2\"></p>\n"
               "<p>详见<a href=\"http://www.moj.gov.cn/\" target=\"_blank\">司法部网站</a>。</p>"
            << "<h2>调解工作简报</h2>\n"
               "<p>本月受理纠纷 <b>36</b> 件，成功率 <em>92%</em>。</p>\n"
               "<ul><li>邻里纠纷 12 件</li><li>婚姻家庭 9 件</li></ul>\n"
               "<p><img src=\"" +
                   kPreview +
                   "a1\" alt=\"现场\" width=\"600\" height=\"400\"></p>\n"
                   "<p><img src=\"" +
                   kPreview +
                   "b2\"></p>\n"
                   "<p>详见<a href=\"http://www.moj.gov.cn/\">司法部网站</a>。</p>";
    }

private slots:
    void sanitize_data() { addRows(); }
    void sanitize() {
        QFETCH(QString, html);
        QTEST(HtmlSanitizer::sanitize(html, kBase), "expected");
    }

    // The output is read again by a parser; reading it must not change it.
    void idempotent_data() { addRows(); }
    void idempotent() {
        QFETCH(QString, html);
        const QString once = HtmlSanitizer::sanitize(html, kBase);
        QCOMPARE(HtmlSanitizer::sanitize(once, kBase), once);
    }

    void pictureAddress_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("expected");
        const QString api = QStringLiteral("http://127.0.0.1:8080/api");
        const QString preview = QStringLiteral("/file-service/file/preview/");
        // In this table an empty expected value means that the picture is removed.
        QTest::newRow("root-relative lands under the API base")
            << api << preview + "7" << kPreview + "7";
        QTest::newRow("base with a trailing slash") << api + "/" << preview + "7" << kPreview + "7";
        QTest::newRow("base without a path") << "http://10.0.0.2:8080" << preview + "x"
                                             << "http://10.0.0.2:8080/file-service/file/preview/x";
        // Dots are resolved before the path is checked: file/x/../preview/7 is file/preview/7 and
        // passes, while preview/../delete/7 below ends outside and fails.
        QTest::newRow("dots that stay in the previews")
            << api << "file-service/file/x/../preview/7" << kPreview + "7";
        // The right host and API base are not enough; an address has to lie under the preview
        // path.
        QTest::newRow("another platform address") << api
                                                  << "/user-service/informationI/"
                                                     "updateLikes/1/true"
                                                  << "";
        QTest::newRow("climbing out of the previews") << api << preview + "../delete/7"
                                                      << "";
        QTest::newRow("cannot climb above the host") << api << "/../../x"
                                                     << "";
        // Exactly one name may follow the preview path: "7/x" has two and the bare path further
        // down has none.
        QTest::newRow("deeper than one file") << api << preview + "7/x"
                                              << "";
        QTest::newRow("a query") << api << preview + "7?download=1"
                                 << "";
        QTest::newRow("the previews themselves") << api << preview << "";
        // The C++ literal holds one backslash. Browsers may read it as a slash; encoded as %5C it
        // remains part of the one file name.
        QTest::newRow("backslash stays in the name")
            << api << preview + "\\evil.example" << kPreview + "%5Cevil.example";
        QTest::newRow("scheme-relative, same host")
            << api << "//127.0.0.1:8080/api" + preview + "x" << kPreview + "x";
        QTest::newRow("scheme-relative, other host") << api << "//evil.example" + preview + "x"
                                                     << "";
        QTest::newRow("upper-case scheme and host")
            << api << "HTTP://127.0.0.1:8080/api" + preview + "x" << kPreview + "x";
        // The address begins with the same characters as the base host, so comparing text prefixes
        // would let it through; the host must match whole.
        QTest::newRow("host that only starts like the base")
            << api << "http://127.0.0.1.evil.example:8080/api" + preview + "x"
            << "";
        QTest::newRow("user name in the address")
            << api << "http://u@127.0.0.1:8080/api" + preview + "x"
            << "";
        QTest::newRow("other scheme, same host")
            << api << "https://127.0.0.1:8080/api" + preview + "x"
            << "";
        // 443 is the default port of https, so both sides name the same server. The address is
        // written out as it was given.
        QTest::newRow("default port written out")
            << "https://mediate.example.cn/api"
            << "https://mediate.example.cn:443/api" + preview + "x"
            << "https://mediate.example.cn:443/api" + preview + "x";
        QTest::newRow("spaces and Chinese encoded")
            << api << preview + "a b中.png" << kPreview + "a%20b%E4%B8%AD.png";
        // Without a base there is no host to compare with or to resolve against, so every picture
        // goes.
        QTest::newRow("no base, no pictures") << "" << preview + "x"
                                              << "";
        QTest::newRow("base that is not on the web") << "file:///srv/api" << preview + "x"
                                                     << "";
    }
    void pictureAddress() {
        QFETCH(QString, base);
        QFETCH(QString, src);
        QFETCH(QString, expected);
        const QString html = "<img src=\"" + src + "\">";
        // A refused address takes the entire tag with it and does not leave an img with an empty
        // src.
        QCOMPARE(HtmlSanitizer::sanitize(html, QUrl(base)),
                 expected.isEmpty() ? QString() : "<img src=\"" + expected + "\">");
    }
};

QTEST_GUILESS_MAIN(TestHtmlSanitizer)
#include "tst_html_sanitizer.moc"
