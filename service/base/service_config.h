#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The stories, titles and writing templates in the source tree, where the service takes them by default.
QString shippedContentDir();

// How one service instance is set up (see ServiceOptions for the command line that fills it).
struct ServiceConfig {
    QString dataDir; // database, certificate, mailbox and audio live here
    QString contentDir = shippedContentDir();
    QString certificateFile; // PEM; with keyFile, or both empty to use (or make) the pair in the data folder
    QString keyFile;
    QStringList adminEmails;
    qint64 startCoins = 50;
    std::chrono::milliseconds privateStoryTime { 5000 };
    std::chrono::milliseconds handshakeTime { 5000 }; // a TLS handshake not done by then ends its connection
    qint64 longestBody = 1024 * 1024; // bytes of a request body; a longer one is refused unread
    std::optional<qint64> macOsVersion;
    std::optional<QString> macOsDmgUrl;
};
