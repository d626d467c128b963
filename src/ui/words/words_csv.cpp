#include "words_csv.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A word that merely starts with a hyphen ("-ish", "-mente"): a letter after the hyphen, then only letters, spaces,
// line breaks and the punctuation of words. Without digits, brackets, quotes or operators it cannot call a function,
// a program or a link, nor reach a cell, sheet or file: Calc reads it as text, Excel at worst as an unknown name.
bool isHyphenatedWord(QStringView value)
{
    static const QString wordPunctuation = u" \n-'’,.—"_s;
    return value.size() > 1 && value[0] == u'-' && value[1].isLetter()
        && std::all_of(value.begin() + 1, value.end(),
            [](QChar c) { return c.isLetter() || c.isMark() || wordPunctuation.contains(c); });
}

// Spreadsheets take a cell starting with "=", "+", "-", "@", a tab or a carriage return for a formula; a leading
// apostrophe makes them read it as text.
QString neutralised(const QString& value)
{
    static const QString formulaStart = u"=+-@\t\r"_s;
    if (value.isEmpty() || !formulaStart.contains(value[0]) || isHyphenatedWord(value))
        return value;
    return u'\'' + value;
}

// Quoted when it holds a separator, a quote or a line break; quotes inside are doubled.
QString field(const QString& text)
{
    static const QString special = u",\"\r\n"_s;
    QString value = neutralised(text);
    if (std::none_of(value.begin(), value.end(), [](QChar c) { return special.contains(c); }))
        return value;
    return u'"' + value.replace(u'"', u"\"\""_s) + u'"';
}

QString row(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& value : fields)
        quoted.append(field(value));
    return quoted.join(u',') + u"\r\n"_s;
}

} // namespace

QByteArray wordsCsv(const QList<LookedUpWord>& words)
{
    QString csv = row({ u"Слово"_s, u"Перевод"_s, u"Примеры"_s });
    for (const LookedUpWord& word : words) {
        QStringList examples;
        for (const WordExample& example : word.examples)
            examples.append(example.text + u" — "_s + example.translation);
        csv += row({ word.findWord(), word.translations.join(u", "_s), examples.join(u'\n') });
    }
    return csv.toUtf8();
}
