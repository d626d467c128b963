#pragma once

#include "data/fsrs_scheduler.h"
#include "data/models/looked_up_word.h"
#include "ui/bloc.h"

#include <QStringList>
#include <QtQmlIntegration>

#include <optional>
#include <variant>

class ReviewDeck;
class StoriesRepository;
class UserRepository;

// What the review screen shows. QML reads it through the state's flags: Qt 6.4's bindings compiled for release builds
// cannot look up a namespace's enum ("Type error").
namespace ReviewKind {
Q_NAMESPACE
enum Kind {
    Loading,
    LoadFailed,
    Reviewing, // a card
    Finished, // nothing left today
    NoWords, // nothing collected
};
Q_ENUM_NS(Kind)
} // namespace ReviewKind

class ReviewState {
    Q_GADGET
    QML_VALUE_TYPE(reviewState)
    Q_PROPERTY(bool isLoading READ isLoading CONSTANT)
    Q_PROPERTY(bool isFailed READ isFailed CONSTANT)
    Q_PROPERTY(bool isReviewing READ isReviewing CONSTANT)
    Q_PROPERTY(bool isFinished READ isFinished CONSTANT)
    Q_PROPERTY(bool hasNoWords READ hasNoWords CONSTANT)
    Q_PROPERTY(QString langCode MEMBER langCode CONSTANT)
    Q_PROPERTY(QString headword MEMBER headword CONSTANT)
    Q_PROPERTY(QString translationText READ translationText CONSTANT)
    Q_PROPERTY(QString example MEMBER example CONSTANT)
    Q_PROPERTY(QString exampleTranslation MEMBER exampleTranslation CONSTANT)
    Q_PROPERTY(bool isAnswerShown MEMBER isAnswerShown CONSTANT)
    Q_PROPERTY(QStringList intervals MEMBER intervals CONSTANT)
    Q_PROPERTY(int remaining MEMBER remaining CONSTANT)
    Q_PROPERTY(QString nextReview MEMBER nextReview CONSTANT)

public:
    ReviewKind::Kind kind = ReviewKind::Loading;
    QString langCode {};
    // The card: the word's headword, translations and one example (from a story when it has one).
    QString headword {};
    QStringList translations {};
    QString example {};
    QString exampleTranslation {};
    bool isAnswerShown = false;
    // What each answer ("Снова", "Трудно", "Хорошо", "Легко") would give, as text.
    QStringList intervals {};
    // Cards left today, the one shown included.
    int remaining = 0;
    // When the next word is due, once today's are done ("завтра", "через 3 дн.").
    QString nextReview {};

    struct Changes {
        std::optional<ReviewKind::Kind> kind {};
        std::optional<QString> headword {};
        std::optional<QStringList> translations {};
        std::optional<QString> example {};
        std::optional<QString> exampleTranslation {};
        std::optional<bool> isAnswerShown {};
        std::optional<QStringList> intervals {};
        std::optional<int> remaining {};
        std::optional<QString> nextReview {};
    };
    // Each value not given is kept.
    ReviewState copyWith(Changes changes) const;

    bool isLoading() const { return kind == ReviewKind::Loading; }
    bool isFailed() const { return kind == ReviewKind::LoadFailed; }
    bool isReviewing() const { return kind == ReviewKind::Reviewing; }
    bool isFinished() const { return kind == ReviewKind::Finished; }
    bool hasNoWords() const { return kind == ReviewKind::NoWords; }
    // The translations as the card shows them.
    QString translationText() const { return translations.join(u", "); }
};

struct ReviewLoadEvent { };
struct ReviewShowAnswerEvent { };
struct ReviewAnswerEvent {
    ReviewGrade grade = ReviewGrade::Good;
};
using ReviewEvent = std::variant<ReviewLoadEvent, ReviewShowAnswerEvent, ReviewAnswerEvent>;

// The review of the collected words of the session's language: loads them, shows today's cards one at a time and
// schedules each by its answer.
class ReviewBloc : public Bloc<ReviewState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ReviewState state READ state NOTIFY stateChanged)

public:
    explicit ReviewBloc(QObject* parent = nullptr); // with the registry's repositories and deck
    ReviewBloc(StoriesRepository& stories, UserRepository& user, ReviewDeck& deck, QObject* parent = nullptr);

    void add(ReviewEvent event);

    Q_INVOKABLE void load() { add(ReviewLoadEvent()); }
    Q_INVOKABLE void showAnswer() { add(ReviewShowAnswerEvent()); }
    // grade: 1 (again) to 4 (easy); taken only while the answer is shown.
    Q_INVOKABLE void answer(int grade);

Q_SIGNALS:
    // A short notice for the user: the schedules are no longer saved.
    void failed(const QString& message);

private:
    QCoro::Task<> loadWords();
    void takeAnswer(ReviewGrade grade);
    // The state for the queue's first word, or the finished view.
    void showNext();
    void reportLoss();

    StoriesRepository& m_stories;
    UserRepository& m_user;
    ReviewDeck& m_deck;
    // The account and language of the loaded words, fixed at the load.
    QString m_account;
    QList<LookedUpWord> m_words;
    QList<LookedUpWord> m_queue;
};
