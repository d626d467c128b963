#pragma once

#include "platform/url_opener.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <functional>

class UserRepository;

// Whether the service offers a newer desktop build than the running one, and the way to its download.
// Checks once, when created; a later change of the session is not noticed.
class MacOsVersionCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentVersionText READ currentVersionText NOTIFY changed)
    Q_PROPERTY(QString availableVersionText READ availableVersionText NOTIFY changed)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)

public:
    using BuildNumberSource = std::function<QCoro::Task<QString>()>;

    explicit MacOsVersionCheck(QObject* parent = nullptr); // the registry's UserRepository, the platform's build
    MacOsVersionCheck(UserRepository& user, BuildNumberSource buildNumber, UrlOpener opener, QObject* parent = nullptr);

    const QString& currentVersionText() const { return m_currentVersionText; }
    const QString& availableVersionText() const { return m_availableVersionText; }
    bool updateAvailable() const { return m_updateAvailable; }
    bool checking() const { return m_checking; }

    // Opens the session's download address outside the application, when it is an http or https address.
    Q_INVOKABLE void openDownload();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> checkVersion();

    UserRepository& m_user;
    BuildNumberSource m_buildNumber;
    UrlOpener m_opener;
    QString m_currentVersionText = QStringLiteral("…");
    QString m_availableVersionText;
    bool m_updateAvailable = false;
    bool m_checking = true;
};
