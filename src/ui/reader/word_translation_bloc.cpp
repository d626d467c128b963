#include "word_translation_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/translation_repo.h"
#include "data/user_repo.h"

using namespace Qt::StringLiterals;

QVariant WordTranslationState::resultForQml() const
{
    if (!result)
        return QVariant::fromValue(nullptr);
    QVariantList examples;
    for (const TranslationExample& example : result->examples)
        examples.append(QVariantMap { { u"example"_s, example.example }, { u"translation"_s, example.translation } });
    return QVariantMap {
        { u"wordTranslations"_s, result->wordTranslations },
        { u"infinitive"_s, result->infinitive },
        { u"infinitiveTranslations"_s, result->infinitiveTranslations },
        { u"sentenceTranslaton"_s, result->sentenceTranslaton },
        { u"examples"_s, examples },
    };
}

QString WordTranslationState::audioText() const
{
    const QString spoken = result && !result->infinitive.isEmpty() ? result->infinitive : word;
    return spoken + u'.' + sentence;
}

WordTranslationBloc::WordTranslationBloc(QObject* parent)
    : WordTranslationBloc(
        containerDI().get<TranslationRepository>(), containerDI().get<UserRepository>(), {}, {}, {}, parent)
{
}

WordTranslationBloc::WordTranslationBloc(TranslationRepository& translation, UserRepository& user, QString word,
    QString sentence, QString storyId, QObject* parent)
    : Bloc(
        WordTranslationState { word, sentence, std::nullopt, false, user.currentLangCode(), user.isAuthValid(), false },
        parent)
    , m_translation(translation)
    , m_user(user)
    , m_storyId(std::move(storyId))
{
}

void WordTranslationBloc::add(WordTranslationEvent event)
{
    run(translateWord(std::get<TranslateWordEvent>(std::move(event))));
}

void WordTranslationBloc::translate()
{
    // The signal is emitted by the holder itself, so it never outlives the sheet.
    add(TranslateWordEvent { [this] { Q_EMIT translated(); } });
}

void WordTranslationBloc::setWord(const QString& word)
{
    if (word == state().word)
        return;
    const WordTranslationState& current = state();
    emitState(make(word, current.sentence, current.result, current.isLoading, current.isError));
}

void WordTranslationBloc::setSentence(const QString& sentence)
{
    if (sentence == state().sentence)
        return;
    const WordTranslationState& current = state();
    emitState(make(current.word, sentence, current.result, current.isLoading, current.isError));
}

void WordTranslationBloc::setStoryId(const QString& storyId)
{
    if (storyId == m_storyId)
        return;
    m_storyId = storyId;
    Q_EMIT storyIdChanged();
}

WordTranslationState WordTranslationBloc::make(
    QString word, QString sentence, std::optional<TranslationResult> result, bool isLoading, bool isError) const
{
    return { std::move(word), std::move(sentence), std::move(result), isLoading, m_user.currentLangCode(),
        m_user.isAuthValid(), isError };
}

QCoro::Task<> WordTranslationBloc::translateWord(TranslateWordEvent event)
{
    emitState(make(state().word, state().sentence, std::nullopt, true, false));
    std::optional<TranslationResult> result;
    try {
        const Lang lang = co_await alive(m_user.getCurrentLang());
        result = co_await alive(m_translation.translate(lang.code, state().word, state().sentence, m_storyId));
    } catch (const std::exception& error) {
        logFailure("translating a word", error);
        emitState(make(state().word, state().sentence, std::nullopt, false, true));
        co_return;
    }
    emitState(make(state().word, state().sentence, std::move(result), false, false));
    if (event.onSuccess)
        event.onSuccess();
}
