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
    std::chrono::milliseconds headerTime { 10000 }; // a request head not complete by then ends its connection
    std::chrono::milliseconds idleTime { 60000 }; // a connection owing no answer and hearing nothing that long ends
    int connectionsPerPeer = 128; // open connections of one client address; more are closed at once
    // TLS handshakes of one client address under way at once; its other connections wait their turn, so that a
    // burst of them is spread over several turns of the event loop.
    int handshakesPerPeer = 8;
    std::chrono::seconds tokenIdleTime { std::chrono::hours(24 * 90) }; // a token unused that long no longer works
    int liveTokensPerUser = 20; // a new log-in beyond them ends the user's oldest token
    // Log-in codes one client address may ask for in ten minutes, for all addresses together. Generous: every
    // local client, benchmarks and screenshot runs included, comes from 127.0.0.1.
    int codesPerRequester = 100;
    std::optional<qint64> macOsVersion;
    std::optional<QString> macOsDmgUrl;
};
