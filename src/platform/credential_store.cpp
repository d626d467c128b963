#include "credential_store.h"

#include "store_error.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// Deleted from the event loop: the job is still inside its own finished() signal when its waiter resumes.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

template <typename Job> using JobHandle = std::unique_ptr<Job, DeleteLater>;

[[noreturn]] void fail(const QString& detail)
{
    throw StoreError(QStringLiteral("credential store: %1").arg(detail));
}

// Starts the job and waits for its answer within the bound; then the caller owns the finished job. A job that the
// store leaves unanswered stays alive until its answer comes, so the store's late callback finds it, then deletes
// itself; the application deletes one that never ends.
template <typename Job> QCoro::Task<JobHandle<Job>> finished(Job* job, std::chrono::milliseconds bound)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never fall back to a plain-text file
    // Listening before the start: a job may end inside start().
    auto answer = qCoro(job, &QKeychain::Job::finished, bound);
    job->start();
    if (!co_await std::move(answer)) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        fail(QStringLiteral("no answer within %1 ms").arg(bound.count()));
    }
    co_return JobHandle<Job>(job);
}

} // namespace

CredentialStore::CredentialStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> CredentialStore::read(QString key) const
{
    auto* started = new QKeychain::ReadPasswordJob(m_service, QCoreApplication::instance());
    started->setKey(key);
    const JobHandle<QKeychain::ReadPasswordJob> job = co_await finished(started, bound());
    m_hasAnswered = true;
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(job->errorString());
    co_return job->textData();
}

QCoro::Task<> CredentialStore::write(QString key, QString value) const
{
    auto* started = new QKeychain::WritePasswordJob(m_service, QCoreApplication::instance());
    started->setKey(key);
    started->setTextData(value);
    const JobHandle<QKeychain::WritePasswordJob> job = co_await finished(started, bound());
    m_hasAnswered = true;
    if (job->error() != QKeychain::NoError)
        fail(job->errorString());
}
