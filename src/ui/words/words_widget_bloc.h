#pragma once

#include "data/models/looked_up_word.h"
#include "ui/bloc.h"

#include <QtQmlIntegration>

#include <optional>

class StoriesRepository;
class UserRepository;

// The word for the summary card: one not yet used in a story if there is any, else any word, else none.
std::optional<LookedUpWord> chooseCardWord(const QList<LookedUpWord>& words);

class WordsWidgetState {
    Q_GADGET
    QML_VALUE_TYPE(wordsWidgetState)
    Q_PROPERTY(bool hasWords READ hasWords CONSTANT)
    Q_PROPERTY(QString headword READ headword CONSTANT)
    Q_PROPERTY(bool hasExample READ hasExample CONSTANT)
    Q_PROPERTY(QString exampleText READ exampleText CONSTANT)
    // The word as collected (not its headword), ". " and the example.
    Q_PROPERTY(QString pronunciationText READ pronunciationText CONSTANT)
    Q_PROPERTY(QString langCode MEMBER langCode CONSTANT)

public:
    QList<LookedUpWord> words;
    std::optional<LookedUpWord> randomWord;
    QString langCode;

    WordsWidgetState withCopy(QList<LookedUpWord> newWords, std::optional<LookedUpWord> chosen) const;

    bool hasWords() const { return !words.isEmpty(); }
    // The word shown: the chosen one, else the first.
    std::optional<LookedUpWord> shownWord() const;
    QString headword() const;
    bool hasExample() const;
    QString exampleText() const;
    QString pronunciationText() const;
};

struct WordsWidgetLoadEvent { };

// The collected-words summary on the stories screen: loads the words of the language once and picks the one to show.
class WordsWidgetBloc : public Bloc<WordsWidgetState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WordsWidgetState state READ state NOTIFY stateChanged)

public:
    explicit WordsWidgetBloc(QObject* parent = nullptr); // with the registry's repositories
    WordsWidgetBloc(StoriesRepository& stories, UserRepository& user, QObject* parent = nullptr);

    void add(WordsWidgetLoadEvent event);

    Q_INVOKABLE void load() { add(WordsWidgetLoadEvent()); }

private:
    QCoro::Task<> loadWords();

    StoriesRepository& m_stories;
};
