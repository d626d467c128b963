#include "words_list_screen_bloc.h"

#include "base/service_registry.h"
#include "data/review_deck.h"
#include "data/service_errors.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "words_csv.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

Q_LOGGING_CATEGORY(lcWords, "quillora.ui.words", QtWarningMsg)

using namespace Qt::StringLiterals;

QList<LookedUpWord> withRemovalUndone(
    const QList<LookedUpWord>& before, const QList<LookedUpWord>& current, const QString& removed)
{
    const auto isRemoved = [&removed](const LookedUpWord& word) { return word.word == removed; };
    if (std::any_of(current.begin(), current.end(), isRemoved))
        return current;
    QList<LookedUpWord> restored = current;
    qsizetype place = 0;
    for (const LookedUpWord& entry : before) {
        if (isRemoved(entry)) {
            restored.insert(place++, entry);
            continue;
        }
        const qsizetype shown = restored.indexOf(entry);
        if (shown >= 0)
            place = shown + 1;
    }
    return restored;
}

WordsListScreenState WordsListScreenState::copyWith(bool failed, Changes changes) const
{
    return { .words = changes.words ? std::move(*changes.words) : words,
        .langCode = langCode,
        .isLoading = changes.isLoading.value_or(isLoading),
        .isFailed = failed };
}

WordsListScreenBloc::WordsListScreenBloc(QObject* parent)
    : WordsListScreenBloc(containerDI().get<StoriesRepository>(), containerDI().get<UserRepository>(), parent,
        &containerDI().get<ReviewDeck>())
{
}

WordsListScreenBloc::WordsListScreenBloc(
    StoriesRepository& stories, UserRepository& user, QObject* parent, ReviewDeck* review)
    : Bloc(WordsListScreenState { .langCode = user.currentLangCode() }, parent)
    , m_stories(stories)
    , m_user(user)
    , m_words(new CollectedWordListModel(this))
    , m_review(review)
{
    connect(this, &BlocBase::stateChanged, m_words, [this] { m_words->setWords(state().words); });
    connect(this, &BlocBase::stateChanged, this, [this] {
        if (!state().words.isSharedWith(m_counted))
            refreshReviewCount();
    });
}

void WordsListScreenBloc::refreshReviewCount()
{
    if (m_review && !state().isLoading)
        run(countReview());
}

QCoro::Task<> WordsListScreenBloc::countReview()
{
    m_counted = state().words;
    const QList<LookedUpWord> words = m_counted;
    const QString account = m_user.userEmail();
    // The schedules are read and the queue made on workers: the review then finds the schedules in memory.
    co_await alive(m_review->prepare(account, state().langCode));
    const int count = int((co_await alive(m_review->queue(account, state().langCode, words))).size());
    // The count of a list since replaced is dropped: the new list's count follows.
    if (count == m_reviewCount || !words.isSharedWith(state().words))
        co_return;
    m_reviewCount = count;
    Q_EMIT reviewCountChanged();
}

void WordsListScreenBloc::add(WordsWordsListScreenEvent event)
{
    if (std::holds_alternative<WordsListScreenLoadEvent>(event))
        run(loadWords());
    else
        run(removeWord(std::get<WordsWordsListScreentEventDelete>(event).word));
}

QCoro::Task<> WordsListScreenBloc::loadWords()
{
    return withBusyFlag(
        "fetching the collected words", &WordsListScreenState::Changes::isLoading,
        [this] { return m_stories.getWords(state().langCode, QString()); },
        [](QList<LookedUpWord> words) {
            sortExamplesFromStoriesFirst(words);
            return WordsListScreenState::Changes { .words = std::move(words) };
        });
}

QCoro::Task<> WordsListScreenBloc::removeWord(QString word)
{
    const QList<LookedUpWord> before = state().words;
    QList<LookedUpWord> remaining = before;
    remaining.removeIf([&word](const LookedUpWord& entry) { return entry.word == word; });
    // Shown at once; the language is the session's at this moment.
    const QString langCode = m_user.currentLangCode();
    emitState(state().copyWith(false, { .words = std::move(remaining) }));
    try {
        co_await alive(m_stories.deleteWord(langCode, word));
    } catch (const std::exception& error) {
        logFailure("removing a collected word", error);
        // A refused removal must not look done: the word comes back at its place.
        emitState(state().copyWith(false, { .words = withRemovalUndone(before, state().words, word) }));
        Q_EMIT failed(u"Не удалось удалить слово"_s);
    }
}

bool WordsListScreenBloc::exportWords(const QUrl& file) const
{
    QSaveFile out(file.toLocalFile());
    if (!out.open(QIODevice::WriteOnly) || out.write(wordsCsv(state().words)) < 0 || !out.commit()) {
        qCWarning(lcWords) << "saving the words to" << file.toLocalFile() << "failed:" << out.errorString();
        return false;
    }
    return true;
}

void WordsListScreenBloc::exportDialogOpened() const
{
    qCDebug(lcWords) << "the save dialog opened";
}

void WordsListScreenBloc::exportDialogFailed(const QString& reason)
{
    qCWarning(lcWords) << "the save dialog cannot be opened:" << reason;
    Q_EMIT failed(u"Не удалось открыть окно сохранения"_s);
}

QUrl WordsListScreenBloc::suggestedExportFile() const
{
    // A folder that does not exist would have the dialog list the working folder under its name.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder + u"/quillora-words-"_s + state().langCode + u".csv"_s);
}
