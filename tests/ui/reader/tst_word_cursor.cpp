/*
 * Drives WordCursor over a small laid-out story and checks where a move lands, where a height
 * places the cursor and which rectangles cover a word. The story comes from fixture(), and
 * fixtureWrapsAsDrawn pins its line breaks because the move and placement expectations depend on
 * them. Words are named by labels such as "tres#2", which label() finds by walking a second cursor
 * from the story's start with Move::Next. A fault in Next can therefore surface in rows about
 * other moves. Expected horizontal positions come from a separate QTextLayout, not from the code
 * under test.
 */
#include "support/test_runner.h"
#include "ui/reader/word_cursor.h"

#include <QTest>
#include <QTextLayout>

#include <limits>

using namespace Qt::StringLiterals;
using Move = WordCursor::Move;

// Lets Move travel through QTest's data columns, which store their values by meta type.
Q_DECLARE_METATYPE(Move)

namespace {

const QString quartet = u"uno dos tres cuatro"_s;

QFont font()
{
    QFont font;
    font.setPixelSize(20);
    return font;
}

// Where the caret before `position` stands on a line of `text`, laid out as the story lays out.
qreal caretX(const QString& text, qsizetype position)
{
    QTextLayout layout(text, font());
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than the texts used here, so the single line created above holds the whole text
    // and the caret position is never cut off by a wrap.
    line.setLineWidth(1e6);
    const qreal x = line.cursorToX(int(position));
    layout.endLayout();
    return x;
}

// The caret behind the last character stands at the full unwrapped width of the text.
qreal naturalWidth(const QString& text)
{
    return caretX(text, text.size());
}

// "Hola, ¿qué?" on one line; a lone dash; three lines of "uno dos tres cuatro" (the width holds one); an empty
// paragraph; "fin — ya" on one line.
StoryLayout fixture()
{
    StoryLayout layout({ StoryParagraph({ u"Hola,"_s, u"¿qué?"_s }), StoryParagraph({ u"—"_s }),
        StoryParagraph({ quartet, quartet, quartet }), StoryParagraph({ QString() }),
        StoryParagraph({ u"fin — ya"_s }) });
    // The two spare pixels keep a quartet from breaking through rounding, yet leave no room for
    // the "uno" of the next one, so each quartet fills exactly one line.
    layout.reset(font(), naturalWidth(quartet) + 2, 8);
    return layout;
}

// A word of the fixture by its cleaned text and which of its kind it is: "tres#2" is the second "tres".
QString label(StoryLayout& layout, const WordCursor::Word& word)
{
    int occurrence = 0;
    // A cursor of its own, so counting does not move the one under test. It shares the layout,
    // though.
    WordCursor counter(layout);
    const QString text = clearWord(layout.paragraphs().at(word.paragraph).text().sliced(word.start, word.length));
    for (bool more = counter.move(Move::StoryStart); more; more = counter.move(Move::Next)) {
        const WordCursor::Word& seen = *counter.word();
        if (clearWord(layout.paragraphs().at(seen.paragraph).text().sliced(seen.start, seen.length)) == text)
            ++occurrence;
        // The match is counted before this check, so the word itself is included. For the second
        // quartet's "tres" the count is 2 and the label "tres#2"; a first occurrence stays plain
        // "tres", never "tres#1".
        if (seen == word)
            return occurrence == 1 ? text : u"%1#%2"_s.arg(text).arg(occurrence);
    }
    // Reached when walking with Next never meets the word. The prefix makes the text differ from
    // the labels the tests expect.
    return u"not a word: "_s + text;
}

QString label(StoryLayout& layout, const WordCursor& cursor)
{
    return cursor.word() ? label(layout, *cursor.word()) : QString();
}

// Walks from the first word to the labelled one.
void placeOn(StoryLayout& layout, WordCursor& cursor, const QString& target)
{
    cursor.move(Move::StoryStart);
    // Each step labels the word anew, which is itself a walk from the story's start. With the
    // sixteen words of the fixture this stays cheap.
    while (label(layout, cursor) != target) {
        if (!cursor.move(Move::Next))
            QFAIL(qPrintable(u"no word "_s + target));
    }
}

} // namespace

// Keeps no members: the tests build their own layout and cursor, so data rows cannot affect each
// other. A slot ending in _data fills the table for the slot of the same name. As the class is
// declared in a .cpp file, the .moc include at the end is needed to link.
class WordCursorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixtureWrapsAsDrawn();
    void movesGoToTheExpectedWord_data();
    void movesGoToTheExpectedWord();
    void placedOnTheFirstWordReachingBelowAHeight_data();
    void placedOnTheFirstWordReachingBelowAHeight();
    void rectsCoverTheWordOnEachLine();
    void aStoryWithoutWordsHasNoCursor();
};

void WordCursorTest::fixtureWrapsAsDrawn()
{
    StoryLayout layout = fixture();
    // An infinite height asks for the whole story; laidLines() counts only what has been laid out
    // so far.
    layout.layoutUntil(std::numeric_limits<qreal>::infinity());
    // One line each, but three for the quartets.
    QCOMPARE(layout.laidLines(), 7);
    for (qsizetype line = 2; line < 5; ++line) {
        // A quartet has 19 characters and one separator follows it, so the three lines start at 0,
        // 20 and 40 within the paragraph.
        QCOMPARE(layout.line(line).start, (line - 2) * (quartet.size() + 1));
        QCOMPARE(layout.line(line).paragraph, 2);
    }
}

void WordCursorTest::movesGoToTheExpectedWord_data()
{
    QTest::addColumn<QString>("from"); // empty: no word yet
    QTest::addColumn<Move>("move");
    QTest::addColumn<QString>("to"); // empty: the move fails and the cursor stays
    // Each move also with the layout started from the quartets, the part above them estimated until a move needs it.
    QTest::addColumn<bool>("fromQuartets");
    const auto row = [](const char* tag, const QString& from, Move move, const QString& to) {
        QTest::newRow(tag) << from << move << to << false;
        QTest::addRow("%s, laid out from the quartets", tag) << from << move << to << true;
    };

    row("next word on the line", u"Hola"_s, Move::Next, u"qué"_s);
    row("next passes a paragraph of punctuation", u"qué"_s, Move::Next, u"uno"_s);
    row("previous passes it back", u"uno"_s, Move::Previous, u"qué"_s);
    row("next across a wrap", u"cuatro"_s, Move::Next, u"uno#2"_s);
    row("previous across a wrap", u"uno#3"_s, Move::Previous, u"cuatro#2"_s);
    row("next passes an empty paragraph", u"cuatro#3"_s, Move::Next, u"fin"_s);
    row("next passes a dash inside a line", u"fin"_s, Move::Next, u"ya"_s);
    row("next at the story's end", u"ya"_s, Move::Next, QString());
    row("previous at the story's start", u"Hola"_s, Move::Previous, QString());

    row("up keeps the column", u"tres#2"_s, Move::Up, u"tres"_s);
    row("down keeps the column", u"tres#2"_s, Move::Down, u"tres#3"_s);
    // The line above "uno" holds only the dash, so the move goes on to the first paragraph, where
    // "Hola" stands at the same left edge.
    row("up passes a line without a word", u"uno"_s, Move::Up, u"Hola"_s);
    // "cuatro" ends the quartet, to the right of the shorter last line, so the nearest word there
    // is its last one, "ya".
    row("down passes an empty paragraph to the nearest word", u"cuatro#3"_s, Move::Down, u"ya"_s);
    row("up from the first line", u"qué"_s, Move::Up, QString());
    row("down from the last line", u"fin"_s, Move::Down, QString());

    row("line start", u"tres#2"_s, Move::LineStart, u"uno#2"_s);
    row("line end", u"dos#2"_s, Move::LineEnd, u"cuatro#2"_s);
    row("line end passes a trailing dash", u"fin"_s, Move::LineEnd, u"ya"_s);
    // Staying put counts as success here: the expected word is given, so move() must return true.
    // Next at the story's end returns false instead.
    row("line start on the line's first word", u"fin"_s, Move::LineStart, u"fin"_s);
    row("story end", u"Hola"_s, Move::StoryEnd, u"ya"_s);
    row("story start", u"ya"_s, Move::StoryStart, u"Hola"_s);

    row("no word yet: next starts at the first", QString(), Move::Next, u"Hola"_s);
    row("no word yet: down starts at the first", QString(), Move::Down, u"Hola"_s);
    row("no word yet: story end", QString(), Move::StoryEnd, u"ya"_s);
}

void WordCursorTest::movesGoToTheExpectedWord()
{
    QFETCH(QString, from);
    QFETCH(Move, move);
    QFETCH(QString, to);
    QFETCH(bool, fromQuartets);
    StoryLayout layout = fixture();
    if (fromQuartets) {
        layout.startFrom(2, 0);
        // Makes sure the row really begins with estimated heights; otherwise it would merely
        // repeat its twin.
        QVERIFY(layout.isEstimatedAbove());
    }
    WordCursor cursor(layout);
    if (!from.isEmpty())
        placeOn(layout, cursor, from);

    QCOMPARE(cursor.move(move), !to.isEmpty());
    // For a move that must fail, this checks that the cursor still stands on the word it started
    // from.
    QCOMPARE(label(layout, cursor), to.isEmpty() ? from : to);
}

void WordCursorTest::placedOnTheFirstWordReachingBelowAHeight_data()
{
    StoryLayout layout = fixture();
    // The heights below are read from this copy, so it must be laid out completely. The test
    // builds a fresh fixture with the same font and width, where the same heights apply.
    layout.layoutUntil(std::numeric_limits<qreal>::infinity());
    QTest::addColumn<qreal>("y");
    QTest::addColumn<QString>("word");
    QTest::newRow("above the story") << -50.0 << u"Hola"_s;
    QTest::newRow("inside the second quartet") << (layout.line(3).top + layout.line(3).bottom) / 2 << u"uno#2"_s;
    QTest::newRow("on the dash's line") << layout.line(1).top + 1 << u"uno"_s;
    QTest::newRow("in the gap after the first paragraph") << layout.line(0).bottom + 2 << u"uno"_s;
    QTest::newRow("below the story") << layout.height() + 50 << u"ya"_s;
}

void WordCursorTest::placedOnTheFirstWordReachingBelowAHeight()
{
    QFETCH(qreal, y);
    QFETCH(QString, word);
    StoryLayout layout = fixture();
    WordCursor cursor(layout);
    QVERIFY(cursor.placeAt(y));
    QCOMPARE(label(layout, cursor), word);
}

void WordCursorTest::rectsCoverTheWordOnEachLine()
{
    StoryLayout layout = fixture();
    WordCursor cursor(layout);
    placeOn(layout, cursor, u"tres#2"_s);
    const QList<QRectF> rects = cursor.rects();
    const StoryLayout::Line& line = layout.line(3);
    const qreal left = caretX(quartet, quartet.indexOf(u"tres"_s));
    QCOMPARE(rects.size(), 1);
    QCOMPARE(rects.first().top(), line.top);
    QCOMPARE(rects.first().bottom(), line.bottom);
    QVERIFY2(qAbs(rects.first().left() - left) < 0.5, qPrintable(QString::number(rects.first().left())));
    QVERIFY(qAbs(rects.first().width() - naturalWidth(u"tres"_s)) < 0.5);

    // A word wider than the line breaks: one rectangle per line, together as wide as the word.
    const QString giant(60, u'm');
    StoryLayout broken({ StoryParagraph({ u"a "_s + giant }) });
    // Half the word's width forces at least one break inside it. Whether its first part shares a
    // line with "a" is left open, hence the loose count and no check of the first left edge.
    broken.reset(font(), naturalWidth(giant) / 2, 8);
    WordCursor onGiant(broken);
    QVERIFY(onGiant.move(Move::StoryEnd));
    const QList<QRectF> parts = onGiant.rects();
    QVERIFY2(parts.size() >= 2, qPrintable(QString::number(parts.size())));
    qreal width = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        width += parts.at(i).width();
        if (i > 0) {
            QCOMPARE(parts.at(i).left(), 0.0);
            QCOMPARE(parts.at(i).top(), parts.at(i - 1).bottom());
        }
    }
    // Summing the parts shows that no letters are lost or covered twice at the breaks; the
    // tolerance allows for rounding in each part.
    QVERIFY(qAbs(width - naturalWidth(giant)) < 1);
}

void WordCursorTest::aStoryWithoutWordsHasNoCursor()
{
    StoryLayout layout({ StoryParagraph({ u"— ¡!"_s }), StoryParagraph({}) });
    layout.reset(font(), 300, 8);
    WordCursor cursor(layout);
    // With words present, these moves would land on the first or last one even from an unplaced
    // cursor. Here they must all report failure.
    for (const Move move : { Move::Next, Move::StoryEnd, Move::Down })
        QVERIFY(!cursor.move(move));
    QVERIFY(!cursor.placeAt(0));
    QVERIFY(!cursor.word());
    QVERIFY(cursor.rects().isEmpty());

    // Has no paragraphs and was never given a font or width by reset(), so the cursor must cope
    // with a layout that has no lines.
    StoryLayout empty;
    WordCursor none(empty);
    QVERIFY(!none.move(Move::Next));
    QVERIFY(!none.placeAt(0));
}

QUILLORA_TEST_CLASS(WordCursorTest, Gui);
#include "tst_word_cursor.moc"
