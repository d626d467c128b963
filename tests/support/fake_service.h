#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QSslServer>

#include <chrono>
#include <memory>
#include <utility>

namespace testsupport {

// One request as the fake service received it, bytes untouched.
struct RecordedRequest {
    QByteArray method; // "GET", "POST", ...
    QByteArray target; // the request-target exactly as sent, e.g. "/api/x%2Fy?storyId="
    QByteArray path; // target before '?', still percent-encoded
    QByteArray query; // target after '?', raw; empty when none
    bool hasQuery = false; // a '?' was present
    QList<std::pair<QByteArray, QByteArray>> headers; // in the order received, names as sent
    QByteArray body; // raw body bytes (Content-Length framed)
    int connection = 0; // serial number of the connection it arrived on, counting from 1

    QByteArray header(QByteArrayView name) const; // case-insensitive; null when absent
    bool hasHeader(QByteArrayView name) const;
};

struct ScriptedAnswer {
    // How the answer leaves: whole; never (the request is held open); cut off halfway through the body; or the body
    // a byte at a time, one every byteEvery.
    enum class Delivery { Whole, Never, CutMidBody, Trickle };

    int status = 200;
    QByteArray body {}; // initialized so that { .status = 500 } draws no -Wmissing-field-initializers
    std::chrono::milliseconds delay { 0 }; // answer only after this delay
    QByteArray contentType = "application/json; charset=utf-8"; // no Content-Type header when empty
    QList<std::pair<QByteArray, QByteArray>> headers {}; // further headers, e.g. a Location
    Delivery delivery = Delivery::Whole;
    std::chrono::milliseconds byteEvery { 100 };
};

// HTTPS/1.1 service on 127.0.0.1 that records every request and answers from a script.
// Everything runs on the thread that owns it, driven by its event loop.
class FakeService : public QObject {
    Q_OBJECT
public:
    explicit FakeService(QObject* parent = nullptr); // listens on a free port at once

    QString host() const; // "localhost:<port>"
    QString caFile() const; // PEM file of the self-signed certificate; trust it as an extra CA

    // Answers every request with exactly this method and raw path (query ignored); replaces an existing route.
    void answer(QByteArray method, QByteArray path, ScriptedAnswer answer);
    // Answers, first in first out, requests that match no route. Others get 404 "no scripted answer".
    void enqueue(ScriptedAnswer answer);

    const QList<RecordedRequest>& requests() const { return m_requests; }
    bool waitForRequests(qsizetype count, int timeoutMs = 5000); // spins the event loop until that many arrived
    void clear(); // forgets requests, routes and the queue

Q_SIGNALS:
    void requestReceived();

private:
    struct Connection;

    void acceptConnections();
    void serve(std::shared_ptr<Connection> connection); // by value: serving may drop the slot holding the caller's copy
    ScriptedAnswer takeAnswer(const RecordedRequest& request);
    void trickle(std::shared_ptr<Connection> connection, const ScriptedAnswer& answer);

    QSslServer m_server;
    int m_connectionCount = 0;
    QHash<std::pair<QByteArray, QByteArray>, ScriptedAnswer> m_routes;
    QQueue<ScriptedAnswer> m_queue;
    QList<RecordedRequest> m_requests;
};

// {"result":<resultJson>,"statusCode":<statusCode>}
QByteArray envelope(const QByteArray& resultJson, int statusCode = 200);

} // namespace testsupport
