#include "words_csv.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Quoted when it holds a separator, a quote or a line break; quotes inside are doubled.
QString field(QString value)
{
    static const QString special = u",\"\r\n"_s;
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
