#pragma once

#include "data/remote_data_source.h"
#include "data/settings_data_source.h"
#include "support/await.h"
#include "support/fake_service.h"

#include <QSslCertificate>
#include <QTemporaryDir>
#include <QUuid>

// The client's data layer wired to a scripted fake service, with stores of its own.
struct ServiceFixture {
    static QSslConfiguration trusting(const QString& caFile)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QSslCertificate::fromPath(caFile));
        return tls;
    }

    // A credential-store service name of its own, so tests never see each other's token.
    static QString uniqueCredentialService()
    {
        return QStringLiteral("QuilloraTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    QString settingsFile() const { return directory.filePath(QStringLiteral("settings.ini")); }

    QTemporaryDir directory;
    testsupport::FakeService service;
    QString credentialService = uniqueCredentialService();
    SettingsDataSource settings { settingsFile(), credentialService };
    RemoteDataSource remote { service.host(), settings, trusting(service.caFile()) };
};
