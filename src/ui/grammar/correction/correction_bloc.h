#pragma once

#include "ui/bloc.h"

#include <QColor>
#include <QStringList>
#include <QtQmlIntegration>

#include <functional>
#include <variant>

class TranslationRepository;
class UserRepository;

class CorrectionState {
    Q_GADGET
    QML_VALUE_TYPE(correctionState)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(QString sourceText MEMBER sourceText CONSTANT)
    Q_PROPERTY(QString correctedText MEMBER correctedText CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(QStringList tips MEMBER tips CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)
    // The results view is shown: not loading, and a text has been checked (successfully or not).
    Q_PROPERTY(bool showsResults READ showsResults CONSTANT)
    // The input is shown: neither checking nor showing a check.
    Q_PROPERTY(bool showsPrompt READ showsPrompt CONSTANT)
    // What a screen reader says for the source text marked against the corrected text.
    Q_PROPERTY(QString spokenMarks READ spokenMarks CONSTANT)

public:
    bool isLoading = false;
    QString sourceText {};
    QString correctedText {};
    QString translation {};
    QStringList tips {};
    bool isFailed = false;

    bool showsResults() const { return !isLoading && !sourceText.isEmpty(); }
    bool showsPrompt() const { return !isLoading && !showsResults(); }
    // The source text marked against the corrected text, as styled text in the theme's colours of the roles.
    Q_INVOKABLE QString markedText(
        const QColor& normal, const QColor& error, const QColor& primary, const QColor& muted) const;
    QString spokenMarks() const;
};

struct CorrectEvent {
    QString text;
    std::function<void()> onSuccess; // called after a successful check, only while the holder lives
};
struct ResetEvent { };
using CorrectionEvent = std::variant<CorrectEvent, ResetEvent>;

// The text correction page: sends a text to the service and keeps its corrected version, translation and remarks.
//
// From QML: CorrectionBloc { onCorrected: ... }; correct(text) checks a text that is not blank, reset() returns to
// the input; `corrected` follows each success (the page refreshes the coin balance from it). An answer longer than
// maxAnswerLength ends as a failed check.
class CorrectionBloc : public Bloc<CorrectionState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CorrectionState state READ state NOTIFY stateChanged)

public:
    explicit CorrectionBloc(QObject* parent = nullptr); // with the registry's repositories
    CorrectionBloc(TranslationRepository& translation, UserRepository& user, QObject* parent = nullptr);

    void add(CorrectionEvent event);

    // Sends the text with its surrounding white space trimmed; a blank text sends nothing.
    Q_INVOKABLE void correct(const QString& text);
    Q_INVOKABLE void reset() { add(ResetEvent()); }

    // The longest answer shown, counting the corrected text, the translation and the remarks; a longer one is
    // refused as a failed check, so that a runaway answer cannot stall or swamp the window.
    static constexpr qsizetype maxAnswerLength = 100'000;

Q_SIGNALS:
    void corrected();

private:
    QCoro::Task<> check(CorrectEvent event);

    TranslationRepository& m_translation;
    UserRepository& m_user;
};
