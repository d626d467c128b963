#pragma once

#include "text_token.h"

#include <QList>
#include <QStringList>

// A text under correction: its tokens, the white space between them, and a Russian tip for every change made.
class CorrectionDraft {
public:
    struct Sentence {
        qsizetype first; // token indexes, both included
        qsizetype last;
    };

    // Splits the trimmed text at white space. A break of lines stays one line break; any other run of white space
    // becomes one blank, a change noted unless it was one blank already.
    explicit CorrectionDraft(const QString& text);

    qsizetype size() const { return m_tokens.size(); }
    TextToken& operator[](qsizetype index) { return m_tokens[index]; }
    const TextToken& operator[](qsizetype index) const { return m_tokens[index]; }

    // Sets the word of a token and notes the change.
    void replaceWord(qsizetype index, const QString& word, const QString& tip);
    // Notes a change made at a token.
    void note(qsizetype index, const QString& tip);
    // Moves a token without a word onto the end of the token before it ("apple ." → "apple.").
    void joinToPrevious(qsizetype index);

    // The sentences, each ending at a closing mark or at the end of the text.
    QList<Sentence> sentences() const;
    QString text() const;
    // The tips in the order of the places they concern.
    QStringList tips() const;

private:
    QList<TextToken> m_tokens;
    QStringList m_separators; // the one before each token but the first
    QList<std::pair<qsizetype, QString>> m_changes; // token index, tip
};
