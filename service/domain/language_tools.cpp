#include "language_tools.h"

using namespace Qt::StringLiterals;

WordTranslation LanguageTools::translate(const QString&, const QString&, const QString&) const
{
    return {};
}

TextCorrection LanguageTools::correct(const QString&, const QString& text) const
{
    TextCorrection correction { text.simplified(), {}, QString() };
    if (correction.text != text.trimmed())
        correction.tips.append(u"Лишние пробелы между словами убраны."_s);
    if (!correction.text.isEmpty() && correction.text.front().isLower()) {
        correction.text.front() = correction.text.front().toUpper();
        correction.tips.append(u"Предложение начинается с заглавной буквы."_s);
    }
    if (!correction.text.isEmpty() && !u".!?…"_s.contains(correction.text.back())) {
        correction.text.append(u'.');
        correction.tips.append(u"В конце предложения нужен знак препинания."_s);
    }
    return correction;
}

QList<DictionaryEntry> LanguageTools::lookUp(const QString&, const QString& word) const
{
    return { DictionaryEntry { word.trimmed(), QString(), QString(), QString(), {} } };
}
