/*
 * Tests single request values and throws on a misfit: HttpError(404) for a path language,
 * Refusal(400) for the rest.
 */
#include "request_checks.h"

#include "domain/catalogue.h"
#include "http/api_errors.h"

using namespace Qt::StringLiterals;

namespace checks {

void pathLanguage(const QString& code)
{
    if (!Catalogue::isLanguage(code))
        throw HttpError(404);
}

void bodyLanguage(const QString& code)
{
    if (!Catalogue::isLanguage(code))
        throw Refusal(400, u"Неизвестный язык: «%1»."_s.arg(code));
}

void level(qint64 level)
{
    // The list sets the limit, but the message spells out 0 to 5, so both must change together.
    if (level < 0 || level >= Catalogue::levelNames().size())
        throw Refusal(400, u"Уровень должен быть от 0 (A1) до 5 (C2)."_s);
}

QString nonEmpty(const QString& text, const QString& message)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw Refusal(400, message);
    return trimmed;
}

void notLongerThan(const QString& text, qsizetype longest, const QString& tooLong)
{
    // size() counts UTF-16 units, so most emoji count as two.
    if (text.size() > longest)
        throw Refusal(400, u"%1: %2 символов, а можно не больше %3."_s.arg(tooLong).arg(text.size()).arg(longest));
}

} // namespace checks
