#pragma once

#include "api_request.h"
#include "http_reply.h"
#include "pending_reply.h"

#include <functional>

// Maps a method and a path to a handler. A pattern is an absolute path whose "{}" segments each take one decoded
// path segment as an argument; routes are tried in the order added.
class Router {
public:
    using Handler = std::function<HttpReply(const ApiRequest&)>;
    // A handler that answers later through the pending reply.
    using DeferredHandler = std::function<void(const ApiRequest&, const PendingReply&)>;

    void add(QByteArray method, QStringView pattern, Handler handler);
    void addDeferred(QByteArray method, QStringView pattern, DeferredHandler handler);

    // Runs the matching handler with the request's arguments filled in; false when no route matches.
    bool dispatch(ApiRequest& request, const PendingReply& reply) const;

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        DeferredHandler handler;
    };

    QList<Route> m_routes;
};
