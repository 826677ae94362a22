#pragma once

#include "http/call.h"

// The paged query every list call sends: {"pageNumber" from 1, "pageSize", "searchExample"}.
struct PageQuery {
    int pageNumber = 1;
    int pageSize = 20;
    Json searchExample = Json::object();

    int offset() const { return (pageNumber - 1) * pageSize; }
    QString filter(const char* key) const { return body::optText(searchExample, key); }
};

PageQuery readPageQuery(const Call& call, int defaultPageSize = 20);
Json pageResult(Json content, qint64 totalElements);
