#pragma once

#include "data/models/dictionary.h"
#include "ui/bloc.h"

#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <variant>

class StoriesRepository;
class TranslationRepository;
class UserRepository;

class DictionaryState {
    Q_GADGET
    QML_VALUE_TYPE(dictionaryState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool added MEMBER added CONSTANT)
    // Of { word, meaning, translation, examples: [{ text, translation }] }, in the service's order.
    Q_PROPERTY(QVariantList entries READ entriesForQml CONSTANT)
    Q_PROPERTY(bool failed MEMBER failed CONSTANT)
    // Nothing looked up (or nothing found): the results area invites a look-up.
    Q_PROPERTY(bool showsPrompt READ showsPrompt CONSTANT)

public:
    bool loading = false;
    bool added = false; // one flag for the whole list
    QList<Dictionary> entries {};
    bool failed = false;

    bool showsPrompt() const { return !loading && entries.isEmpty() && !failed; }
    QVariantList entriesForQml() const;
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
