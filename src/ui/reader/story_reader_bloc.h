#pragma once

#include "data/models/looked_up_word.h"
#include "data/models/story.h"
#include "ui/bloc.h"
#include "ui/components/collected_word_list_model.h"
#include "ui/components/story_value.h"

#include <QtQmlIntegration>

#include <optional>
#include <variant>

class StoriesRepository;
class UserRepository;

class StoryReaderState {
    Q_GADGET
    QML_VALUE_TYPE(storyReaderState)
    Q_PROPERTY(bool isAuthValid MEMBER isAuthValid CONSTANT)
    Q_PROPERTY(StoryValue story READ storyForQml CONSTANT) // the story shown, with its current read mark
    Q_PROPERTY(bool isBusy MEMBER isBusy CONSTANT)
    Q_PROPERTY(QString langCode MEMBER langCode CONSTANT)
    Q_PROPERTY(bool isWordsLoading MEMBER isWordsLoading CONSTANT)

public:
    bool isAuthValid = false;
    Story story {};
    bool isBusy = false;
    QString langCode {};
    // The story's words are the holder's collected-words model.
    bool isWordsLoading = false;

    struct Changes {
        std::optional<bool> isAuthValid {};
        std::optional<Story> story {};
        std::optional<bool> isBusy {};
        std::optional<bool> isWordsLoading {};
    };
    // Each value not given is kept; a failure is a notice, not a state.
    StoryReaderState copyWith(Changes changes) const;

    StoryValue storyForQml() const { return StoryValue(story); }
};

struct InitStoryReader { };
struct ToogleRead { };
struct DeleteWordFromDictionary {
    QString word;
};
using StoryReaderEvent = std::variant<InitStoryReader, ToogleRead, DeleteWordFromDictionary>;

// The story reader: the opened story with its read mark, the words collected from it, and the flags shown while a
// request is pending.
//
// From QML the reader is built in two steps, since QML can only use the default constructor:
//     StoryReaderBloc { id: bloc; story: reader.story }      // reader.story is a storyValue
//     Component.onCompleted: bloc.init()
// `story` is taken once, before init(); later writes are ignored. The state's story then follows the read mark.
class StoryReaderBloc : public Bloc<StoryReaderState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StoryReaderState state READ state NOTIFY stateChanged)
    Q_PROPERTY(StoryValue story READ story WRITE setStory NOTIFY storyChanged)
    // The story's collected words, updated in place.
    Q_PROPERTY(CollectedWordListModel* collectedWords READ collectedWords CONSTANT)

public:
    explicit StoryReaderBloc(QObject* parent = nullptr); // with the registry's repositories and no story yet
    StoryReaderBloc(StoriesRepository& stories, Story story, UserRepository& user, QObject* parent = nullptr);

    void add(StoryReaderEvent event);

    // The story the reader was opened with.
    StoryValue story() const { return StoryValue(m_story); }
    void setStory(const StoryValue& story);
    CollectedWordListModel* collectedWords() const { return m_words; }

    Q_INVOKABLE void init() { add(InitStoryReader()); }
    Q_INVOKABLE void toogleRead() { add(ToogleRead()); }
    // `word` is the collected word's `word`, not its headword.
    Q_INVOKABLE void deleteWordFromDictionary(const QString& word) { add(DeleteWordFromDictionary { word }); }

Q_SIGNALS:
    void storyChanged();
    // A request failed; the text is a short notice for the user.
    void failed(const QString& message);

private:
    QCoro::Task<> loadWords();
    // Emits loading, then the story's words; a failure ends the loading and is reported.
    QCoro::Task<> fetchWords(QString storyId);
    QCoro::Task<> toggle();
    QCoro::Task<> removeWord(QString word);

    StoriesRepository& m_stories;
    UserRepository& m_user;
    Story m_story;
    const QString m_langCode; // captured at creation: the language does not change while the reader is open
    bool m_started = false;
    CollectedWordListModel* m_words;
};
