// The local platform's request readers: a JSON body with the paging and field readers, a
// query string with the id reader, a multipart body. The first byte picks the reader.
#include "files/multipart.h"
#include "http/call.h"
#include "http/paging.h"

#include <QUrlQuery>

#include <cstddef>
#include <cstdint>

namespace {

void readJson(const QByteArray& text) {
    bool tooDeep = false;
    const auto body = parseBoundedJson(text, &tooDeep);
    if (!body || !body->is_object()) return;
    // What a route does with a body; refusals are the expected way out.
    try {
        PageQuery q;
        q.pageNumber = body::optInt(*body, "pageNumber", 1);
        q.pageSize = body::optInt(*body, "pageSize", 20);
        if (auto it = body->find("searchExample"); it != body->end() && it->is_object())
            q.searchExample = &*it;
        (void)q.offset();
        (void)q.filter("companyCondition");
        (void)body::optText(*body, "command");
        (void)body->dump();
        const Json copy = *body;
        if (copy != *body) __builtin_trap();
    } catch (const Refusal&) {
    }
}

void readQuery(const QByteArray& text) {
    const QUrlQuery query(QString::fromUtf8(text));
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        const auto id = strictId(value);
        if (id && QString::number(*id) != value) __builtin_trap();
        (void)key;
    }
}

void readMultipart(const QByteArray& text) {
    // "<content type>\n<body>"
    const qsizetype nl = text.indexOf('\n');
    QString error;
    const QByteArray type = nl < 0 ? QByteArray("multipart/form-data; boundary=b") : text.left(nl);
    const QByteArray body = nl < 0 ? text : text.mid(nl + 1);
    const auto parts = parseMultipart(type, body, &error);
    if (!parts && error.isEmpty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
        case 0:
            readJson(text);
            break;
        case 1:
            readQuery(text);
            break;
        default:
            readMultipart(text);
    }
    return 0;
}
