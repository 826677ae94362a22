#pragma once

#include <QString>
#include <QUrl>

// News bodies come from the server and are shown by a Text in RichText format, which would
// load any picture and show any link it is given. The markup is parsed the way a browser parses
// it and written out again with only the elements and attributes below.
//
// Kept: p, br, h1-h6, ul, ol, li, b, strong, i, em, u, s, del, sub, sup, blockquote, pre, code,
// hr, div, span, table, thead, tbody (tfoot is written as tbody), tr, th, td, a and img; a
// table's caption becomes a paragraph before it.
// Dropped with everything inside: scripts, styles, embedded documents, forms, media, svg, math,
// head content. Any other element is replaced by its content.
//
// Attributes: href on a, src/alt/width/height on img, colspan/rowspan on td and th. A link
// stays a link only if it leads to an http(s) address; a picture is kept only if it is a
// preview of the platform's file service (same scheme, host and port as the API base, under
// its "file-service/file/preview/", no query). Addresses are read relative to the
// API base as the server means them: "/file-service/file/preview/7" and
// "file-service/file/preview/7" both name <base>/file-service/file/preview/7, where the
// client's own preview addresses point.
//
// Hostile input is bounded: at most 2 MiB and 8192 '<' characters are read, elements nest
// at most 64 deep (deeper ones give only their text), and a parse that needs more than 32 MiB
// or a second gives "".
class HtmlSanitizer {
public:
    static QString sanitize(const QString& html, const QUrl& base);
};
