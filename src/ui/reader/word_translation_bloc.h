#pragma once

#include "data/models/translation_result.h"
#include "ui/bloc.h"

#include <QVariant>
#include <QtQmlIntegration>

#include <functional>
#include <optional>
#include <variant>

class TranslationRepository;
class UserRepository;

class WordTranslationState {
    Q_GADGET
    QML_VALUE_TYPE(wordTranslationState)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString sentence MEMBER sentence CONSTANT)
    Q_PROPERTY(bool hasResult READ hasResult CONSTANT)
    // null, or { wordTranslations, infinitive, infinitiveTranslations, sentenceTranslaton,
    // examples: [{ example, translation }] }
    Q_PROPERTY(QVariant result READ resultForQml CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(QString langCode MEMBER langCode CONSTANT)
    Q_PROPERTY(bool isAuthValid MEMBER isAuthValid CONSTANT)
    Q_PROPERTY(bool isError MEMBER isError CONSTANT)
    Q_PROPERTY(QString audioText READ audioText CONSTANT)

public:
    QString word;
    QString sentence;
    std::optional<TranslationResult> result;
    bool isLoading = false;
    QString langCode;
    bool isAuthValid = false;
    bool isError = false;

    bool hasResult() const { return result.has_value(); }
    QVariant resultForQml() const;
    // What the pronunciation button speaks: the infinitive once known (else the word), ".", the sentence.
    QString audioText() const;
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
    // A whole new state; the session fields are read again each time.
    WordTranslationState make(
        QString word, QString sentence, std::optional<TranslationResult> result, bool isLoading, bool isError) const;

    TranslationRepository& m_translation;
    UserRepository& m_user;
    QString m_storyId;
};
