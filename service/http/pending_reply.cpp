/*
 * Writes one request's answer and logs it. Copies share a single state, so whichever copy sends
 * first decides the answer and the rest do nothing.
 */
#include "pending_reply.h"

#include "request_guard.h"

#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(requestLog, "quillora.service.requests")

struct PendingReply::State {
    QHttpServerResponder responder;
    // Becomes null when the socket is destroyed, which is how send notices a client that has gone.
    QPointer<QTcpSocket> socket;
    QByteArray method;
    QByteArray encodedPath;
    bool sent = false;
};

PendingReply::PendingReply(QHttpServerResponder responder, QByteArray method, QByteArray encodedPath)
{
    // Read first, because the responder is moved into the state before the socket is stored.
    QTcpSocket* socket = responder.socket();
    m_state
        = std::make_shared<State>(State { std::move(responder), socket, std::move(method), std::move(encodedPath) });
}

void PendingReply::send(const HttpReply& reply) const
{
    if (m_state->sent)
        return;
    m_state->sent = true;
    if (!m_state->socket) {
        qCInfo(requestLog).noquote() << m_state->method << m_state->encodedPath << reply.status << "(client gone)";
        return;
    }
    m_state->responder.write(reply.body, { { "Content-Type", reply.contentType } },
        static_cast<QHttpServerResponder::StatusCode>(reply.status));
    // Without this the guard would go on counting the request as unanswered.
    RequestGuard::noteAnswered(m_state->socket);
    qCInfo(requestLog).noquote() << m_state->method << m_state->encodedPath << reply.status;
}
