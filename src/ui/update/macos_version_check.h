#pragma once

#include "platform/url_opener.h"
#include "ui/bloc.h"

#include <QString>
#include <QtQmlIntegration>

#include <functional>

class UserRepository;

class MacOsVersionState {
    Q_GADGET
    QML_VALUE_TYPE(macOsVersionState)
    Q_PROPERTY(QString currentVersionText MEMBER currentVersionText CONSTANT)
    Q_PROPERTY(QString availableVersionText MEMBER availableVersionText CONSTANT)
    Q_PROPERTY(bool updateAvailable MEMBER updateAvailable CONSTANT)
    Q_PROPERTY(bool checking MEMBER checking CONSTANT)

public:
    QString currentVersionText = QStringLiteral("…");
    QString availableVersionText {};
    bool updateAvailable = false;
    bool checking = true;
};

// Whether the service offers a newer desktop build than the running one, and the way to its download.
// Checks once, when created; a later change of the session is not noticed.
class MacOsVersionCheck : public Bloc<MacOsVersionState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacOsVersionState state READ state NOTIFY stateChanged)

public:
    using BuildNumberSource = std::function<QCoro::Task<QString>()>;

    explicit MacOsVersionCheck(QObject* parent = nullptr); // the registry's UserRepository, the platform's build
    MacOsVersionCheck(UserRepository& user, BuildNumberSource buildNumber, UrlOpener opener, QObject* parent = nullptr);

    // Opens the session's download address outside the application, when it is an http or https address.
    Q_INVOKABLE void openDownload();

private:
    QCoro::Task<> checkVersion();

    UserRepository& m_user;
    BuildNumberSource m_buildNumber;
    UrlOpener m_opener;
};
