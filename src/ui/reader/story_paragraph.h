#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Keeps only ASCII letters and digits and á é í ó ú Á É Í Ó Ú ü Ü ñ Ñ; a piece of punctuation alone gives "".
QString clearWord(const QString& piece);

// What a tap on a story word yields: the cleaned piece and the whole line it stands in.
struct TappedWord {
    QString word;
    QString sentence;
    friend bool operator==(const TappedWord&, const TappedWord&) = default;
};

// One paragraph as drawn: its lines joined by single blanks. Every line splits at each blank into runs of
// "piece + blank"; a run is found from a character position, so no per-word table is kept.
class StoryParagraph {
public:
    explicit StoryParagraph(const QStringList& lines);

    const QString& text() const { return m_text; }
    // The run holding the character at `position` (a run owns its trailing blank; the text's end belongs
    // to the last run). Positions outside 0 … text length, or a paragraph without lines, give nothing.
    std::optional<TappedWord> wordAt(qsizetype position) const;

private:
    QStringList m_lines;
    QString m_text;
    QList<qsizetype> m_lineStarts;
};
