#pragma once

#include "data/models/looked_up_word.h"
#include "ui/bloc.h"
#include "ui/components/collected_word_list_model.h"
#include "ui/load_view.h"

#include <QUrl>
#include <QtQmlIntegration>

#include <optional>
#include <variant>

class ReviewDeck;
class StoriesRepository;
class UserRepository;

// `current` with the entries of `before` whose `word` is `removed` back at their places (after the entry that preceded
// them and is still there), unless the word is already back.
QList<LookedUpWord> withRemovalUndone(
    const QList<LookedUpWord>& before, const QList<LookedUpWord>& current, const QString& removed);

class WordsListScreenState {
    Q_GADGET
    QML_VALUE_TYPE(wordsListScreenState)
    Q_PROPERTY(int wordCount READ wordCount CONSTANT)
    Q_PROPERTY(QString langCode MEMBER langCode CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)
    Q_PROPERTY(LoadView view READ view CONSTANT)

public:
    QList<LookedUpWord> words {};
    QString langCode {};
    bool isLoading = true;
    // The last load failed: the screen offers a retry instead of a progress indicator that waits for ever.
    bool isFailed = false;

    struct Changes {
        std::optional<QList<LookedUpWord>> words {};
        std::optional<bool> isLoading {};
    };
    // Each value not given is kept; the error flag always comes from the call.
    WordsListScreenState copyWith(bool failed, Changes changes) const;

    int wordCount() const { return int(words.size()); }
    LoadView view() const { return { .isLoading = isLoading, .isFailed = isFailed, .isEmpty = words.isEmpty() }; }
};

struct WordsListScreenLoadEvent { };
struct WordsWordsListScreentEventDelete {
    QString word; // the collected word's `word`, not its headword
};
using WordsWordsListScreenEvent = std::variant<WordsListScreenLoadEvent, WordsWordsListScreentEventDelete>;

// The list of every collected word of the language: loads it, removes words at once, and saves it as a file.
class WordsListScreenBloc : public Bloc<WordsListScreenState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WordsListScreenState state READ state NOTIFY stateChanged)
    // The state's words as a list model, updated in place so a removal keeps the view's position.
    Q_PROPERTY(CollectedWordListModel* words READ words CONSTANT)
    // How many of the listed words the review would show today.
    Q_PROPERTY(int reviewCount READ reviewCount NOTIFY reviewCountChanged)

public:
    explicit WordsListScreenBloc(QObject* parent = nullptr); // with the registry's repositories and review
    // Without a review, reviewCount stays 0.
    WordsListScreenBloc(
        StoriesRepository& stories, UserRepository& user, QObject* parent = nullptr, ReviewDeck* review = nullptr);

    void add(WordsWordsListScreenEvent event);

    Q_INVOKABLE void load() { add(WordsListScreenLoadEvent()); }
    Q_INVOKABLE void deleteWord(const QString& word) { add(WordsWordsListScreentEventDelete { word }); }
    // Writes the listed words to a CSV file; false (logged) when the file cannot be written.
    Q_INVOKABLE bool exportWords(const QUrl& file) const;
    // Where the save dialog proposes to put the file: the documents folder (the home folder when there is none),
    // named after the language.
    Q_INVOKABLE QUrl suggestedExportFile() const;
    // The save dialog is shown: a debug line says so (an installed client's check reads it).
    Q_INVOKABLE void exportDialogOpened() const;
    // The save dialog could not be made or shown (its Qt modules are missing): logged, and the user is told.
    Q_INVOKABLE void exportDialogFailed(const QString& reason);

    CollectedWordListModel* words() const { return m_words; }
    int reviewCount() const { return m_reviewCount; }
    // Counts again on a worker, after a review.
    Q_INVOKABLE void refreshReviewCount();

Q_SIGNALS:
    // A request or the save dialog failed; the text is a short notice for the user.
    void failed(const QString& message);
    void reviewCountChanged();

private:
    QCoro::Task<> loadWords();
    QCoro::Task<> removeWord(QString word);
    QCoro::Task<> countReview();

    StoriesRepository& m_stories;
    UserRepository& m_user;
    CollectedWordListModel* m_words;
    ReviewDeck* m_review;
    int m_reviewCount = 0;
    // The words of the last count started: only another list of words needs another count.
    QList<LookedUpWord> m_counted;
};
