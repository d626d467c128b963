#pragma once

#include "http_reply.h"

#include <QLoggingCategory>

#include <memory>

// The log of requests, one line each.
Q_DECLARE_LOGGING_CATEGORY(requestLog)

class QHttpServerResponder;

// The answer owed to one request. It may be sent later than the handler returns (a story being written), by
// then the client may have gone. Sending logs the request's one line: method, path and status.
class PendingReply {
public:
    PendingReply(QHttpServerResponder responder, QByteArray method, QByteArray encodedPath);

    // Only the first reply is sent; later ones are dropped.
    void send(const HttpReply& reply) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
