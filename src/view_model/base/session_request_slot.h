#pragma once

#include "manager/session.h"
#include "net/api/async.h"

// A request slot of a model that outlives sessions (the unread flag, the organisations): the
// session's end drops the request in flight, so a reply to the user who left never reaches
// the one who signs in next.
class SessionRequestSlot : public RequestSlot {
public:
    explicit SessionRequestSlot(QObject* owner) : RequestSlot(owner) {
        QObject::connect(&Session::instance(), &Session::ended, owner, [this] { clear(); });
    }
};
