#pragma once

#include "http/call.h"

// The paged query every list call sends: {"pageNumber" from 1, "pageSize", "searchExample"}.
// It points into the call's body rather than copying it, so it lives no longer than the call.
struct PageQuery {
    static constexpr int kMaxFilterChars = 100;

    int pageNumber = 1;
    int pageSize = 20;
    const Json* searchExample = nullptr;

    qint64 offset() const { return (qint64(pageNumber) - 1) * pageSize; }
    // A text filter of searchExample; null when absent, refused when longer than
    // kMaxFilterChars (no name or code the platform holds is longer).
    QString filter(const char* key) const;
};

PageQuery readPageQuery(const Call& call, int defaultPageSize = 20);
Json pageResult(Json content, qint64 totalElements);
