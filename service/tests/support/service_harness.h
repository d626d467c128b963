#pragma once

#include "base/service_config.h"
#include "manual_clock.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Service;

// One answer of the service, as the client would see it.
struct Answer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;

    QJsonObject envelope() const;
    // The body when it is a JSON array without the envelope.
    QJsonArray bareArray() const;
    // The envelope's statusCode; -1 when the body is no envelope.
    int statusCode() const;
    QString error() const;
    QJsonValue result() const;
    QJsonObject resultObject() const { return result().toObject(); }
    QJsonArray resultArray() const { return result().toArray(); }
};

// A service running in this process on a free port with data of its own, and an HTTPS client that trusts it.
class ServiceHarness {
public:
    static inline const QString adminEmail = QStringLiteral("admin@example.com");

    // adjust may change the configuration before the service starts.
    explicit ServiceHarness(const std::function<void(ServiceConfig&)>& adjust = {});
    ~ServiceHarness();

    // Stops the service, keeping its data for a restart.
    void stop();
    // Starts the service again on the same data.
    void restart();

    ManualClock& clock() { return m_clock; }
    const ServiceConfig& config() const { return m_config; }
    QString origin() const;
    quint16 port() const { return m_port; }
    // Client settings that trust the service's certificate.
    const QSslConfiguration& tls() const { return m_tls; }

    // Starts a request; target: the encoded path, with the query if any; token: the auth_key header.
    QNetworkReply* send(
        const QByteArray& method, const QByteArray& target, const QByteArray& token = {}, const QByteArray& body = {});
    // The same from another client, with connections of its own (a client opens at most six to a host).
    QNetworkReply* send(QNetworkAccessManager& client, const QByteArray& method, const QByteArray& target,
        const QByteArray& token = {}, const QByteArray& body = {});
    // Runs the event loop until the reply is complete, and deletes it.
    static Answer answerOf(QNetworkReply* reply);
    Answer call(
        const QByteArray& method, const QByteArray& target, const QByteArray& token = {}, const QByteArray& body = {})
    {
        return answerOf(send(method, target, token, body));
    }
    Answer get(const QByteArray& target, const QByteArray& token = {}) { return call("GET", target, token); }
    Answer post(const QByteArray& target, const QByteArray& token, const QJsonObject& body);
    // Posts the body from another loopback address (127.0.0.2, say), over a connection of its own.
    Answer postFrom(const QHostAddress& source, const QByteArray& target, const QJsonObject& body) const;

    // Asks for a log-in code; returns the session id.
    QString requestCode(const QString& email);
    // The last code mailed to the address.
    QString mailedCode(const QString& email) const;
    Answer verify(const QString& sessionId, const QString& code);
    // Logs in through the mailbox; returns the token.
    QByteArray logIn(const QString& email);

private:
    void start();

    QTemporaryDir m_dataDir;
    ManualClock m_clock;
    ServiceConfig m_config;
    std::unique_ptr<Service> m_service;
    quint16 m_port = 0;
    QSslConfiguration m_tls;
    QNetworkAccessManager m_network;
};
