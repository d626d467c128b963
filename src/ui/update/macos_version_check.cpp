#include "macos_version_check.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/user_repo.h"
#include "platform/build_number.h"

#include <QPointer>

MacOsVersionCheck::MacOsVersionCheck(QObject* parent)
    : MacOsVersionCheck(containerDI().get<UserRepository>(), &buildNumber, UrlOpener(), parent)
{
}

MacOsVersionCheck::MacOsVersionCheck(
    UserRepository& user, BuildNumberSource buildNumber, UrlOpener opener, QObject* parent)
    : QObject(parent)
    , m_user(user)
    , m_buildNumber(std::move(buildNumber))
    , m_opener(std::move(opener))
{
    checkVersion(); // runs on by itself; it checks that this object still exists whenever it resumes
}

QCoro::Task<> MacOsVersionCheck::checkVersion()
{
    const QPointer<MacOsVersionCheck> self(this);
    // A copy in this frame: the source's own frame may refer to it after this object is gone.
    const BuildNumberSource source = m_buildNumber;
    QString build;
    try {
        build = co_await source();
    } catch (const std::exception& error) {
        logFailure("reading the build number", error);
        co_return; // without version information the check never finishes
    }
    if (!self)
        co_return;

    bool isNumber = false;
    qint64 number = build.toLongLong(&isNumber, 10);
    if (!isNumber)
        number = 0;
    m_currentVersionText = build;
    if (number < m_user.macOsVersion() && !m_user.macOsDmgUrl().isEmpty()) {
        m_availableVersionText = QString::number(m_user.macOsVersion());
        m_updateAvailable = true;
    }
    m_checking = false;
    Q_EMIT changed();
}

void MacOsVersionCheck::openDownload()
{
    const QUrl url(m_user.macOsDmgUrl(), QUrl::StrictMode);
    if (UrlOpener::canOpen(url))
        m_opener.open(url);
}
