/*
 * Finds the route for a request by comparing the method and then the path segment by segment, and
 * runs its handler. The first match wins. Plain handlers are wrapped as deferred ones, so dispatch
 * knows a single kind.
 */
#include "router.h"

namespace {

constexpr QStringView placeholder = u"{}";

bool matches(const QStringList& pattern, const QStringList& segments, QStringList& arguments)
{
    if (pattern.size() != segments.size())
        return false;
    QStringList matched;
    for (qsizetype index = 0; index < pattern.size(); ++index) {
        if (pattern[index] == placeholder)
            matched.append(segments[index]);
        else if (pattern[index] != segments[index])
            return false;
    }
    // Set only on a full match, so a pattern that fails halfway leaves the arguments alone.
    arguments = std::move(matched);
    return true;
}

} // namespace

void Router::add(QByteArray method, QStringView pattern, Handler handler)
{
    addDeferred(std::move(method), pattern,
        [handler = std::move(handler)](
            const ApiRequest& request, const PendingReply& reply) { reply.send(handler(request)); });
}

void Router::addDeferred(QByteArray method, QStringView pattern, DeferredHandler handler)
{
    Q_ASSERT(pattern.startsWith(u'/'));
    // Drops the leading "/" so that the pattern's segments line up with the request's: "/a/{}"
    // becomes "a" and "{}".
    m_routes.append({ std::move(method), pattern.sliced(1).toString().split(u'/'), std::move(handler) });
}

bool Router::dispatch(ApiRequest& request, const PendingReply& reply) const
{
    for (const Route& route : m_routes) {
        if (route.method == request.method && matches(route.segments, request.segments, request.arguments)) {
            route.handler(request, reply);
            return true;
        }
    }
    return false;
}
