#include "translation_repo.h"

#include "remote_data_source.h"

TranslationRepository::TranslationRepository(RemoteDataSource& remote)
    : m_remote(remote)
{
}

QCoro::Task<TranslationResult> TranslationRepository::translate(
    QString langCode, QString word, QString sentence, QString storyId)
{
    co_return co_await m_remote.translate(langCode, word, sentence, storyId);
}

QCoro::Task<CorrectionResult> TranslationRepository::correct(QString text, QString langCode)
{
    co_return co_await m_remote.correct(text, langCode);
}

QCoro::Task<QList<Dictionary>> TranslationRepository::lookUpInDictionary(QString word, QString langCode)
{
    co_return co_await m_remote.lookUpInDictionary(word, langCode);
}
