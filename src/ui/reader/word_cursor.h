#pragma once

#include "story_layout.h"

#include <QList>
#include <QRectF>

#include <optional>

// The keyboard's place in a laid-out story: one word at a time (a run whose cleaned piece is not empty, so runs
// of punctuation alone are passed over). Moves by word, by visual line and to the ends of a line or of the story;
// it lays out as much of the story as a move needs.
class WordCursor {
public:
    struct Word {
        qsizetype paragraph = 0;
        qsizetype start = 0; // the piece's first character in the paragraph's text
        qsizetype length = 0; // the piece, without its trailing blank
        friend bool operator==(const Word&, const Word&) = default;
    };
    enum class Move { Previous, Next, Up, Down, LineStart, LineEnd, StoryStart, StoryEnd };

    explicit WordCursor(StoryLayout& layout);

    const std::optional<Word>& word() const { return m_word; }
    // False when there is no word to go to; the cursor then stays. Without a word yet, StoryEnd goes to the
    // story's last word and every other move to its first.
    bool move(Move move);
    // The first word on the first line reaching below `y`, or before it when no word follows.
    bool placeAt(qreal y);
    void clear();
    // Where the word is drawn, one rectangle per line it spans (a word longer than a line is broken).
    QList<QRectF> rects() const;

private:
    std::optional<Word> nextFrom(qsizetype paragraph, qsizetype position) const;
    std::optional<Word> previousBefore(qsizetype paragraph, qsizetype position) const;
    qsizetype lineOfWord(const Word& word) const;
    std::optional<Word> onLine(qsizetype line, qreal x) const;
    std::optional<Word> lineEnd(qsizetype line, bool last) const;
    bool go(const std::optional<Word>& word, bool keepGoal = false);

    StoryLayout& m_layout;
    std::optional<Word> m_word;
    // The x that moves up and down aim at: kept over a run of them, so passing a short line does not drift.
    std::optional<qreal> m_goal;
};
