#include "macos_version_check.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/user_repo.h"
#include "platform/build_number.h"

MacOsVersionCheck::MacOsVersionCheck(QObject* parent)
    : MacOsVersionCheck(containerDI().get<UserRepository>(), &buildNumber, UrlOpener(), parent)
{
}

MacOsVersionCheck::MacOsVersionCheck(
    UserRepository& user, BuildNumberSource buildNumber, UrlOpener opener, QObject* parent)
    : Bloc(MacOsVersionState(), parent)
    , m_user(user)
    , m_buildNumber(std::move(buildNumber))
    , m_opener(std::move(opener))
{
    run(checkVersion());
}

QCoro::Task<> MacOsVersionCheck::checkVersion()
{
    // A copy in this frame: the source's own frame may refer to it after this object is gone.
    const BuildNumberSource source = m_buildNumber;
    QString build;
    try {
        build = co_await alive(source());
    } catch (const std::exception& error) {
        logFailure("reading the build number", error);
        co_return; // without version information the check never finishes
    }

    bool isNumber = false;
    qint64 number = build.toLongLong(&isNumber, 10);
    if (!isNumber)
        number = 0;
    const bool newer = number < m_user.macOsVersion() && !m_user.macOsDmgUrl().isEmpty();
    emitState({ .currentVersionText = build,
        .availableVersionText = newer ? QString::number(m_user.macOsVersion()) : QString(),
        .updateAvailable = newer,
        .checking = false });
}

void MacOsVersionCheck::openDownload()
{
    const QUrl url(m_user.macOsDmgUrl(), QUrl::StrictMode);
    if (UrlOpener::canOpen(url))
        m_opener.open(url);
}
