#pragma once

#include "app/client_settings.h"

#include <QSslCertificate>
#include <QTemporaryDir>
#include <QUuid>

namespace bench {

// The client's settings for the tests' scripted service at host, trusting its certificate, with the settings file,
// the data folder and a credential-store name of their own.
inline ClientSettings scriptedClientSettings(const QString& host, const QString& caFile, const QTemporaryDir& directory)
{
    ClientSettings settings;
    settings.serviceHost = host;
    settings.extraCaCertificates = QSslCertificate::fromPath(caFile);
    settings.settingsFile = directory.filePath(QStringLiteral("settings.ini"));
    settings.dataFolder = directory.filePath(QStringLiteral("data"));
    settings.credentialService = QStringLiteral("QuilloraBench-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return settings;
}

} // namespace bench
