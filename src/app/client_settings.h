#pragma once

#include "ui/theme/appearance.h"

#include <QList>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <optional>
#include <variant>

// The client's deployment settings, from the command line first, then the environment, then the defaults.
struct ClientSettings {
    QString serviceHost = QStringLiteral("localhost:8443");
    QString caFile; // extra trusted certificates (PEM), for a service with its own certificate
    QList<QSslCertificate> extraCaCertificates;
    QString publicWebAddress; // base of share links; "https://" + serviceHost when not given
    QString settingsFile;
    QString dataFolder; // the client's own files (the review schedules); the platform's data folder when empty
    QString credentialService = QStringLiteral("Quillora");
    std::optional<QUrl> launchLink; // the first argument that is an absolute URI
    std::chrono::seconds requestTimeout { 30 }; // a request that receives nothing for this long fails
    std::optional<Appearance::Choice> colorScheme; // for this run, over the one chosen on the user screen

    // The TLS settings of every connection: the system's trust plus the extra certificates.
    QSslConfiguration tls() const;

    struct Invalid {
        QString message;
    };
    // Reads --service-host, --ca-file, --public-web-address, --request-timeout, --color-scheme, QUILLORA_SERVICE_HOST,
    // QUILLORA_CA_FILE, QUILLORA_REQUEST_TIMEOUT and a link.
    static std::variant<ClientSettings, Invalid> fromArguments(
        const QStringList& arguments, const QProcessEnvironment& environment);
};
