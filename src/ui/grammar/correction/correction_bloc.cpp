#include "correction_bloc.h"

#include "base/service_registry.h"
#include "correction_marks.h"
#include "data/service_errors.h"
#include "data/translation_repo.h"
#include "data/user_repo.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

qsizetype answerLength(const CorrectionResult& result)
{
    qsizetype length = result.text.size() + result.translation.size();
    for (const QString& tip : result.tips)
        length += tip.size();
    return length;
}

} // namespace

QString CorrectionState::markedText(
    const QColor& normal, const QColor& error, const QColor& primary, const QColor& muted) const
{
    return ::markedText(markCorrections(sourceText, correctedText), { normal, error, primary, muted });
}

QString CorrectionState::spokenMarks() const
{
    return ::spokenMarks(markCorrections(sourceText, correctedText));
}

CorrectionBloc::CorrectionBloc(QObject* parent)
    : CorrectionBloc(containerDI().get<TranslationRepository>(), containerDI().get<UserRepository>(), parent)
{
}

CorrectionBloc::CorrectionBloc(TranslationRepository& translation, UserRepository& user, QObject* parent)
    : Bloc(CorrectionState(), parent)
    , m_translation(translation)
    , m_user(user)
{
}

void CorrectionBloc::add(CorrectionEvent event)
{
    if (auto* correct = std::get_if<CorrectEvent>(&event))
        run(check(std::move(*correct)));
    else
        emitState(CorrectionState());
}

void CorrectionBloc::correct(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // The signal is emitted by the holder itself, so it never outlives the page.
    add(CorrectEvent { trimmed, [this] { Q_EMIT corrected(); } });
}

QCoro::Task<> CorrectionBloc::check(CorrectEvent event)
{
    emitState(CorrectionState { .isLoading = true, .sourceText = event.text });
    CorrectionResult result;
    try {
        result = co_await alive(m_translation.correct(event.text, m_user.currentLangCode()));
        if (const qsizetype length = answerLength(result); length > maxAnswerLength) {
            const QString reason = u"the answer holds %1 characters, more than the %2 shown"_s.arg(length);
            throw std::length_error(reason.arg(maxAnswerLength).toStdString());
        }
    } catch (const std::exception& error) {
        logFailure("correcting a text", error);
        emitState(CorrectionState { .sourceText = state().sourceText, .isFailed = true });
        co_return;
    }
    emitState(CorrectionState { .sourceText = event.text,
        .correctedText = result.text,
        .translation = result.translation,
        .tips = result.tips });
    if (event.onSuccess)
        event.onSuccess();
}
