#pragma once

#include "data/models/dictionary.h"
#include "ui/bloc.h"
#include "ui/components/example_value.h"

#include <QtQmlIntegration>

#include <functional>
#include <variant>

class StoriesRepository;
class TranslationRepository;
class UserRepository;

// One entry as the page shows it.
class DictionaryEntryValue {
    Q_GADGET
    QML_VALUE_TYPE(dictionaryEntryValue)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString meaning MEMBER meaning CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(QList<ExampleValue> examples MEMBER examples CONSTANT)

public:
    QString word;
    QString meaning;
    QString translation;
    QList<ExampleValue> examples;
};

// Lets QML take a QList<DictionaryEntryValue> as an array.
struct DictionaryEntryValueList {
    Q_GADGET
    QML_FOREIGN(QList<DictionaryEntryValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(DictionaryEntryValue)
};

class DictionaryState {
    Q_GADGET
    QML_VALUE_TYPE(dictionaryState)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool added MEMBER added CONSTANT)
    // In the service's order.
    Q_PROPERTY(QList<DictionaryEntryValue> entries READ entriesForQml CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)
    // Nothing looked up (or nothing found): the results area invites a look-up.
    Q_PROPERTY(bool showsPrompt READ showsPrompt CONSTANT)
    // The entries found, or the failure with its retry.
    Q_PROPERTY(bool showsContent READ showsContent CONSTANT)

public:
    bool isLoading = false;
    bool added = false; // one flag for the whole list
    QList<Dictionary> entries {};
    bool isFailed = false;

    bool showsPrompt() const { return !isLoading && entries.isEmpty() && !isFailed; }
    bool showsContent() const { return !isLoading && !showsPrompt(); }
    QList<DictionaryEntryValue> entriesForQml() const;
};

struct LookUpEvent {
    QString word;
    std::function<void()> onSuccess; // called after a successful look-up, only while the holder lives
};
struct AddWordEvent {
    Dictionary entry;
};
using DictionaryEvent = std::variant<LookUpEvent, AddWordEvent>;

// The dictionary page: looks a word up in the service's dictionary and adds an entry to the user's words.
//
// From QML: DictionaryBloc { onLookedUp: ... }; lookUp(text) looks up a text that is not blank, addWord(index) adds
// the entry shown at that index; `lookedUp` follows each successful look-up (the page refreshes the coin balance).
class DictionaryBloc : public Bloc<DictionaryState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DictionaryState state READ state NOTIFY stateChanged)

public:
    explicit DictionaryBloc(QObject* parent = nullptr); // with the registry's repositories
    DictionaryBloc(TranslationRepository& translation, UserRepository& user, StoriesRepository& stories,
        QObject* parent = nullptr);

    void add(DictionaryEvent event);

    // Looks the text up with its surrounding white space trimmed; a blank text sends nothing.
    Q_INVOKABLE void lookUp(const QString& text);
    // Adds the entry of the current state at that index, exactly as the service gave it.
    Q_INVOKABLE void addWord(int index);

Q_SIGNALS:
    void lookedUp();

private:
    QCoro::Task<> lookUpWord(LookUpEvent event);
    QCoro::Task<> addEntry(Dictionary entry);

    TranslationRepository& m_translation;
    UserRepository& m_user;
    StoriesRepository& m_stories;
};
