#pragma once

#include "data/models/correction.h"
#include "data/models/dictionary.h"
#include "data/models/translation_result.h"

#include <QCoroTask>

class RemoteDataSource;

// Word translation, text correction and dictionary look-up.
class TranslationRepository {
public:
    explicit TranslationRepository(RemoteDataSource& remote);

    QCoro::Task<TranslationResult> translate(QString langCode, QString word, QString sentence, QString storyId);
    QCoro::Task<CorrectionResult> correct(QString text, QString langCode);
    QCoro::Task<QList<Dictionary>> lookUpInDictionary(QString word, QString langCode);

private:
    RemoteDataSource& m_remote;
};
