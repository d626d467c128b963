/*
 * Builds text word by word from a fixed vocabulary and a seeded generator, closing sentences at
 * varying lengths and paragraphs at an equal word count.
 */
#pragma once

// Spanish prose for the reading benchmarks, with the punctuation a real story has, so pieces need cleaning.

#include <QList>
#include <QRandomGenerator>
#include <QStringList>

namespace bench {

// Paragraphs of lines (sentences of 8 to 16 words), the same for every call.
inline QList<QStringList> spanishProse(int words, int paragraphCount)
{
    using namespace Qt::StringLiterals;
    static const QStringList vocabulary { u"el"_s, u"la"_s, u"de"_s, u"que"_s, u"y"_s, u"en"_s, u"un"_s, u"una"_s,
        u"señor"_s, u"niña"_s, u"camino"_s, u"pueblo"_s, u"mañana"_s, u"después"_s, u"también"_s, u"corazón"_s,
        u"caminaba"_s, u"pregunta"_s, u"ventana"_s, u"lluvia"_s, u"tranquilamente"_s, u"montañas"_s, u"río"_s, u"él"_s,
        u"había"_s, u"dijo"_s, u"casa"_s, u"pequeño"_s, u"antigua"_s, u"estación"_s };
    // The fixed seed makes runs comparable; adding or reordering a draw below changes all the text
    // after it.
    QRandomGenerator random(2024);
    // The division drops the remainder: 1000 words in 300 paragraphs give 3 each, 900 in all.
    // paragraphCount must not be zero.
    const int perParagraph = words / paragraphCount;
    QList<QStringList> paragraphs;
    for (int p = 0; p < paragraphCount; ++p) {
        QStringList lines;
        QStringList sentence;
        for (int w = 0; w < perParagraph; ++w) {
            QString word = vocabulary.at(random.bounded(int(vocabulary.size())));
            if (sentence.isEmpty())
                word = (random.bounded(6) == 0 ? u"¿"_s : QString()) + word.at(0).toUpper() + word.sliced(1);
            else if (random.bounded(8) == 0)
                word += u',';
            sentence.append(word);
            // The limit, 8 to 16, is drawn again at each word, so a 16th word always ends the
            // sentence. A paragraph's last word ends it at any length, so no words are lost.
            if (sentence.size() >= 8 + random.bounded(9) || w == perParagraph - 1) {
                sentence.last() += sentence.first().startsWith(u'¿') ? u'?' : u'.';
                lines.append(sentence.join(u' '));
                sentence.clear();
            }
        }
        paragraphs.append(lines);
    }
    return paragraphs;
}

} // namespace bench
