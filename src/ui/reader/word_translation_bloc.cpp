/*
 * Holds a word, its sentence and their translation as one state that is replaced whole at each
 * change. The setters and the translation coroutine build the following state with next(), which
 * copies the current one, applies the changes and refreshes the language and sign-in values from
 * the user repository. A translation first emits a loading state, then either a result or a
 * failure.
 */
#include "word_translation_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/translation_repo.h"
#include "data/user_repo.h"

using namespace Qt::StringLiterals;

// A change left unset keeps the current value. For the result, a change that is set but holds an
// empty optional clears it. The failure flag is not carried over by itself, so each caller has to
// pass it.
WordTranslationState WordTranslationState::copyWith(bool failed, Changes changes) const
{
    return { .word = changes.word ? std::move(*changes.word) : word,
        .sentence = changes.sentence ? std::move(*changes.sentence) : sentence,
        .result = changes.result ? std::move(*changes.result) : result,
        .isLoading = changes.isLoading.value_or(isLoading),
        .langCode = changes.langCode ? std::move(*changes.langCode) : langCode,
        .isAuthValid = changes.isAuthValid.value_or(isAuthValid),
        .isFailed = failed };
}

TranslationValue WordTranslationState::resultForQml() const
{
    if (!result)
        return {};
    return { .wordTranslations = result->wordTranslations,
        .infinitive = result->infinitive,
        .infinitiveTranslations = result->infinitiveTranslations,
        .sentenceTranslation = result->sentenceTranslaton,
        .examples = examplesForQml(result->examples) };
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
    : Bloc(WordTranslationState { .word = std::move(word),
               .sentence = std::move(sentence),
               .langCode = user.currentLangCode(),
               .isAuthValid = user.isAuthValid() },
        parent)
    , m_translation(translation)
    , m_user(user)
    , m_storyId(std::move(storyId))
{
}

void WordTranslationBloc::add(WordTranslationEvent event)
{
    // std::get throws if the event holds another alternative, so a new kind of event needs its own
    // branch here.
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
    // The result and the failure flag carry over from the earlier word until translateWord()
    // replaces them.
    emitState(next(state().isFailed, { .word = word }));
}

void WordTranslationBloc::setSentence(const QString& sentence)
{
    if (sentence == state().sentence)
        return;
    emitState(next(state().isFailed, { .sentence = sentence }));
}

void WordTranslationBloc::setStoryId(const QString& storyId)
{
    if (storyId == m_storyId)
        return;
    m_storyId = storyId;
    Q_EMIT storyIdChanged();
}

WordTranslationState WordTranslationBloc::next(bool failed, WordTranslationState::Changes changes) const
{
    // These two overwrite whatever the caller put into the changes, so a new state reflects the
    // user at the time it is built.
    changes.langCode = m_user.currentLangCode();
    changes.isAuthValid = m_user.isAuthValid();
    return state().copyWith(failed, std::move(changes));
}

QCoro::Task<> WordTranslationBloc::translateWord(TranslateWordEvent event)
{
    emitState(next(false, { .result = std::optional<TranslationResult>(), .isLoading = true }));
    std::optional<TranslationResult> result;
    try {
        const Lang lang = co_await alive(m_user.getCurrentLang());
        // Word, sentence and story are read once the language has arrived, so edits made during
        // that wait are the ones sent.
        result = co_await alive(m_translation.translate(lang.code, state().word, state().sentence, m_storyId));
    } catch (const std::exception& error) {
        logFailure("translating a word", error);
        emitState(next(true, { .result = std::optional<TranslationResult>(), .isLoading = false }));
        co_return;
    }
    emitState(next(false, { .result = std::move(result), .isLoading = false }));
    // Runs after the result is in the state, so a handler of translated() can read it there; a
    // failure returns earlier and never gets here.
    if (event.onSuccess)
        event.onSuccess();
}
