#pragma once

#include "data/models/translation_result.h"
#include "ui/bloc.h"
#include "ui/components/example_value.h"

#include <QtQmlIntegration>

#include <functional>
#include <optional>
#include <variant>

class TranslationRepository;
class UserRepository;

// A word's translation as the sheet shows it; every field empty before one has come.
class TranslationValue {
    Q_GADGET
    QML_VALUE_TYPE(translationValue)
    Q_PROPERTY(QStringList wordTranslations MEMBER wordTranslations CONSTANT)
    Q_PROPERTY(QString infinitive MEMBER infinitive CONSTANT)
    Q_PROPERTY(QStringList infinitiveTranslations MEMBER infinitiveTranslations CONSTANT)
    Q_PROPERTY(QString sentenceTranslation MEMBER sentenceTranslation CONSTANT)
    Q_PROPERTY(QList<ExampleValue> examples MEMBER examples CONSTANT)

public:
    QStringList wordTranslations;
    QString infinitive;
    QStringList infinitiveTranslations;
    QString sentenceTranslation;
    QList<ExampleValue> examples;
};

class WordTranslationState {
    Q_GADGET
    QML_VALUE_TYPE(wordTranslationState)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString sentence MEMBER sentence CONSTANT)
    Q_PROPERTY(bool hasResult READ hasResult CONSTANT)
    Q_PROPERTY(TranslationValue result READ resultForQml CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(QString langCode MEMBER langCode CONSTANT)
    Q_PROPERTY(bool isAuthValid MEMBER isAuthValid CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)
    Q_PROPERTY(QString audioText READ audioText CONSTANT)
    // The infinitive block: a translation came whose infinitive is not the word itself.
    Q_PROPERTY(bool showsInfinitive READ showsInfinitive CONSTANT)
    // The translate control (its progress while the request runs): logged in, not failed, not translated yet.
    Q_PROPERTY(bool showsPrompt READ showsPrompt CONSTANT)

public:
    QString word {};
    QString sentence {};
    std::optional<TranslationResult> result {};
    bool isLoading = false;
    QString langCode {};
    bool isAuthValid = false;
    bool isFailed = false;

    struct Changes {
        std::optional<QString> word {};
        std::optional<QString> sentence {};
        // Given as an empty optional, it takes the result away.
        std::optional<std::optional<TranslationResult>> result {};
        std::optional<bool> isLoading {};
        std::optional<QString> langCode {};
        std::optional<bool> isAuthValid {};
    };
    // Each value not given is kept; the error flag always comes from the call.
    WordTranslationState copyWith(bool failed, Changes changes) const;

    bool hasResult() const { return result.has_value(); }
    TranslationValue resultForQml() const;
    // What the pronunciation button speaks: the infinitive once known (else the word), ".", the sentence.
    QString audioText() const;
    bool showsInfinitive() const { return result && !result->infinitive.isEmpty() && result->infinitive != word; }
    bool showsPrompt() const { return isAuthValid && !isFailed && !result; }
};

struct TranslateWordEvent {
    std::function<void()> onSuccess; // called after a successful translation, only while the holder lives
};
using WordTranslationEvent = std::variant<TranslateWordEvent>;

// The translation sheet of a tapped word: the word and its sentence at once, the paid translation on request.
//
// From QML: WordTranslationBloc { word: ...; sentence: ...; storyId: ...; onTranslated: ... }; translate() sends the
// request and `translated` follows each success (the sheet refreshes the coin balance from it).
class WordTranslationBloc : public Bloc<WordTranslationState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WordTranslationState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY stateChanged)
    Q_PROPERTY(QString sentence READ sentence WRITE setSentence NOTIFY stateChanged)
    Q_PROPERTY(QString storyId READ storyId WRITE setStoryId NOTIFY storyIdChanged)

public:
    explicit WordTranslationBloc(QObject* parent = nullptr); // with the registry's repositories
    WordTranslationBloc(TranslationRepository& translation, UserRepository& user, QString word, QString sentence,
        QString storyId, QObject* parent = nullptr);

    void add(WordTranslationEvent event);

    Q_INVOKABLE void translate();

    QString word() const { return state().word; }
    void setWord(const QString& word);
    QString sentence() const { return state().sentence; }
    void setSentence(const QString& sentence);
    QString storyId() const { return m_storyId; }
    void setStoryId(const QString& storyId);

Q_SIGNALS:
    void translated();
    void storyIdChanged();

private:
    QCoro::Task<> translateWord(TranslateWordEvent event);
    // The state with the changes; the session fields are read again each time.
    WordTranslationState next(bool failed, WordTranslationState::Changes changes) const;

    TranslationRepository& m_translation;
    UserRepository& m_user;
    QString m_storyId;
};
