/*
 * Checks how story text is cleaned into words, joined into paragraphs, laid out in lines and
 * slices, and resolved from a point to a tapped word. The tests go from plain strings through
 * StoryParagraph to StoryLayout, whose lines are compared with those of a separate QTextLayout.
 * Layouts made in steps or from a place further down are then compared with one laid out whole
 * from the top. A StoryLayout needs reset() with font, width and spacing before any of its layout
 * calls. The last test puts a StoryText in a real window and follows a story from setParagraphs()
 * to the wordTapped signal.
 */
#include "support/test_runner.h"
#include "ui/reader/story_text.h"

#include <QFontMetricsF>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include <limits>

using namespace Qt::StringLiterals;

using Tap = std::optional<TappedWord>;

// QCOMPARE prints a failed value through this overload, found because TappedWord is in the global
// namespace. QTest frees the text with delete[], so it has to come from qstrdup or
// QTest::toString, not from a literal.
char* toString(const Tap& tap)
{
    if (!tap)
        return qstrdup("nothing");
    return QTest::toString(u"\"%1\" in \"%2\""_s.arg(tap->word, tap->sentence));
}

using Character = std::optional<std::pair<qsizetype, qsizetype>>;

// std::optional of std::pair is found by no lookup from QTest, so QTest's own template is specialised.
namespace QTest {
// The pair is the paragraph's index and the character's index within that paragraph's text. The
// specialisation has to stand before the first QCOMPARE of a Character.
template <> char* toString(const Character& character)
{
    if (!character)
        return qstrdup("nothing");
    return QTest::toString(u"paragraph %1, character %2"_s.arg(character->first).arg(character->second));
}
} // namespace QTest

class StoryTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clearWordKeepsOnlyItsAlphabet_data();
    void clearWordKeepsOnlyItsAlphabet();
    void paragraphTextJoinsLinesWithOneBlank_data();
    void paragraphTextJoinsLinesWithOneBlank();
    void tapResolvesToRunAndLine_data();
    void tapResolvesToRunAndLine();
    void tapOutsideTheTextResolvesToNothing_data();
    void tapOutsideTheTextResolvesToNothing();
    void layoutStacksParagraphsEightApartInSlicesOfLines();
    void pointResolvesToTheCharacterUnderIt();
    void pointOutsideTheParagraphsResolvesToNothing_data();
    void pointOutsideTheParagraphsResolvesToNothing();
    void slicesWithinABand_data();
    void slicesWithinABand();
    void layoutInStepsEndsAsInOneGo();
    void longParagraphBreaksAsWhenLaidOutWhole_data();
    void longParagraphBreaksAsWhenLaidOutWhole();
    void layoutFromAPlaceFurtherDownJoinsAsFromTheTop_data();
    void layoutFromAPlaceFurtherDownJoinsAsFromTheTop();
    void storyTextTakesListsOfStringListsAndReportsTaps();

private:
    static QFont font();
    static StoryLayout story();
};

void StoryTextTest::clearWordKeepsOnlyItsAlphabet_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("word");
    QTest::newRow("trailing comma") << u"señor,"_s << u"señor"_s;
    QTest::newRow("inverted question mark") << u"¿Dónde"_s << u"Dónde"_s;
    // A character outside the alphabet is taken out without splitting the word, so the two halves
    // close up.
    QTest::newRow("hyphen inside") << u"well-known"_s << u"wellknown"_s;
    // é is one of the kept letters: only the apostrophe goes.
    QTest::newRow("apostrophe") << u"l'école"_s << u"lécole"_s;
    QTest::newRow("grave accent is outside the set") << u"l'ècole"_s << u"lcole"_s;
    QTest::newRow("a lone dash") << u"—"_s << QString();
    QTest::newRow("empty piece") << QString() << QString();
    QTest::newRow("quotes around, digits kept") << u"«2023»."_s << u"2023"_s;
    QTest::newRow("every kept accented letter") << u"áéíóúÁÉÍÓÚüÜñÑ"_s << u"áéíóúÁÉÍÓÚüÜñÑ"_s;
    // Three characters go, ï, the underscore and ç, and the rest closes up to "navefaade".
    QTest::newRow("other accented letters go") << u"naïve_façade"_s << u"navefaade"_s;
    // The text is not composed first: the plain e is kept and the combining mark U+0301 is
    // dropped, while a single é would have stayed.
    QTest::newRow("decomposed accent loses its mark") << u"Jose\u0301"_s << u"Jose"_s;
    // The emoji is two UTF-16 code units, and neither may be left behind.
    QTest::newRow("characters beyond the basic plane go") << u"hola😀!"_s << u"hola"_s;
    QTest::newRow("no-break space and tab go") << u"a\u00a0b\tc"_s << u"abc"_s;
}

void StoryTextTest::clearWordKeepsOnlyItsAlphabet()
{
    QFETCH(QString, piece);
    QFETCH(QString, word);
    QCOMPARE(clearWord(piece), word);
}

void StoryTextTest::paragraphTextJoinsLinesWithOneBlank_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::newRow("two sentences") << QStringList { u"Hola."_s, u"¿Qué tal?"_s } << u"Hola. ¿Qué tal?"_s;
    // The first line's own trailing blank and the joining blank both stay, which makes two before
    // "fin".
    QTest::newRow("blanks inside a line stay")
        << QStringList { u"Dos  blancos "_s, u"fin"_s } << u"Dos  blancos  fin"_s;
    // There is one blank per join, whatever the lines hold: "a", an empty line and "b" have two
    // joins, hence two blanks.
    QTest::newRow("an empty line still takes its blank") << QStringList { u"a"_s, QString(), u"b"_s } << u"a  b"_s;
    QTest::newRow("no lines") << QStringList() << QString();
}

void StoryTextTest::paragraphTextJoinsLinesWithOneBlank()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QCOMPARE(StoryParagraph(lines).text(), text);
}

void StoryTextTest::tapResolvesToRunAndLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("sentence");

    // "Buenos días, señor. ¿Dónde  está? —"
    //  0     6     12    19 20    26 28   34
    const QStringList story { u"Buenos días, señor."_s, u"¿Dónde  está?"_s, u"—"_s };
    const QString first = story.at(0);
    const QString second = story.at(1);
    QTest::newRow("first character of the first run") << story << 0 << u"Buenos"_s << first;
    // A run owns the one blank that follows it, so position 6 still gives the word that ends at
    // position 5.
    QTest::newRow("a run's trailing blank") << story << 6 << u"Buenos"_s << first;
    QTest::newRow("inside a word with punctuation") << story << 15 << u"señor"_s << first;
    // The first line has 19 characters, 0 to 18, so position 19 is the blank added by the join; it
    // counts with the line before it.
    QTest::newRow("the blank that ends a line belongs to it") << story << 19 << u"señor"_s << first;
    QTest::newRow("first character of the next line") << story << 20 << u"Dónde"_s << second;
    QTest::newRow("first of two blanks ends the word") << story << 26 << u"Dónde"_s << second;
    // The blank at 26 closes "¿Dónde", so the one at 27 closes a run of no characters: the tap has
    // a sentence but an empty word.
    QTest::newRow("second of two blanks is an empty run") << story << 27 << QString() << second;
    QTest::newRow("word after the empty run") << story << 28 << u"está"_s << second;
    QTest::newRow("a lone dash in the last line") << story << 34 << QString() << u"—"_s;
    // The text is 35 characters long. A position equal to the length is still accepted; only one
    // beyond it gives nothing.
    QTest::newRow("the text's end belongs to the last run") << story << 35 << QString() << u"—"_s;

    const QStringList gap { u"a"_s, QString(), u"b"_s };
    // The text is "a  b": position 1 is the blank after "a", position 2 the blank that closes the
    // empty line, and position 3 is "b".
    QTest::newRow("an empty line is one empty run") << gap << 2 << QString() << QString();
    QTest::newRow("the line after an empty line") << gap << 3 << u"b"_s << u"b"_s;
    QTest::newRow("a single empty line") << QStringList { QString() } << 0 << QString() << QString();
    // Position 3 is the line's own blank and closes "fin"; position 4 is the joining blank and
    // closes the empty run after it. The sentence keeps its trailing blank.
    QTest::newRow("a line ending in a blank ends in an empty run")
        << QStringList { u"fin "_s, u"otra"_s } << 4 << QString() << u"fin "_s;
}

void StoryTextTest::tapResolvesToRunAndLine()
{
    QFETCH(QStringList, lines);
    QFETCH(int, position);
    QFETCH(QString, word);
    QFETCH(QString, sentence);
    // A tap with an empty word is still a tap and compares unequal to Tap(), the result for a
    // position outside the text.
    QCOMPARE(StoryParagraph(lines).wordAt(position), Tap(TappedWord { word, sentence }));
}

void StoryTextTest::tapOutsideTheTextResolvesToNothing_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("position");
    QTest::newRow("before the start") << QStringList { u"uno dos"_s } << -1;
    // The text has 7 characters, so 8 is the first position that is refused.
    QTest::newRow("past the end") << QStringList { u"uno dos"_s } << 8;
    // Unlike a paragraph with one empty line, which gives an empty tap at position 0, this one has
    // no line to name.
    QTest::newRow("a paragraph without lines") << QStringList() << 0;
}

void StoryTextTest::tapOutsideTheTextResolvesToNothing()
{
    QFETCH(QStringList, lines);
    QFETCH(int, position);
    QCOMPARE(StoryParagraph(lines).wordAt(position), Tap());
}

namespace {

constexpr qreal width = 300;
constexpr qreal spacing = 8;

// A paragraph long enough to wrap onto more lines than one slice holds, with a double blank in it.
QStringList longParagraph()
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines.append(u"Frase %1 con señor, niña y  pequeño pueblo."_s.arg(i));
    return lines;
}

const QStringList shortParagraph { u"¿Dónde está?"_s };

// Sentences enough for `windows` windows of text, wrapped onto many lines at the test width.
QString longText(int windows)
{
    QStringList sentences;
    // Stops at the first sentence that brings the joined text to the wanted size, so the result is
    // never shorter than that and is over by less than one sentence and its blank.
    for (int i = 0; sentences.join(u' ').size() < windows * StoryLayout::windowCharacters; ++i)
        sentences.append(u"La niña %1 caminaba  tranquilamente hacia la antigua estación, bien-conocida."_s.arg(i));
    return sentences.join(u' ');
}

// Test tables hold stories as plain string lists; each call builds new paragraphs, so two layouts
// of the same story can be made side by side.
QList<StoryParagraph> paragraphsOf(const QList<QStringList>& story)
{
    QList<StoryParagraph> paragraphs;
    for (const QStringList& lines : story)
        paragraphs.append(StoryParagraph(lines));
    return paragraphs;
}


// Start and length count characters in the paragraph's text, and top is measured from the
// paragraph's own top. x has length + 1 entries, so character c lies between x[c] and x[c + 1].
struct ReferenceLine {
    qsizetype start;
    qsizetype length;
    qreal top;
    qreal height;
    QList<qreal> x; // the caret before each character, and after the last
};

// The lines a wrapping plain text gets at this width, laid out independently of StoryLayout.
QList<ReferenceLine> referenceLines(const QString& text, const QFont& font, qreal lineWidth = width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the line is broken inside, which the test with one very long word relies
    // on. The lines are compared with StoryLayout's one by one, so these options have to lead to
    // the same breaks.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<ReferenceLine> lines;
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width comes first: it decides how much text the line takes, and with it the height
        // added to y below.
        line.setLineWidth(lineWidth);
        line.setPosition({ 0, y });
        y += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        ReferenceLine reference { line.textStart(), line.textLength(), line.y(), line.height(), {} };
        // Runs one past the last character on purpose, to record the right edge of that character
        // too.
        for (int c = line.textStart(); c <= line.textStart() + line.textLength(); ++c)
            reference.x.append(line.cursorToX(c));
        lines.append(reference);
    }
    return lines;
}

} // namespace

QFont StoryTextTest::font()
{
    QFont font;
    // A size in pixels, not points, so the text does not change with the screen's resolution.
    font.setPixelSize(20);
    return font;
}

StoryLayout StoryTextTest::story()
{
    // Other tests count on this order: paragraph 0 wraps into two slices, 1 has one empty line, 2
    // is a short sentence and 3 has no lines at all.
    StoryLayout story({ StoryParagraph(longParagraph()), StoryParagraph({ QString() }), StoryParagraph(shortParagraph),
        StoryParagraph({}) });
    story.reset(font(), width, spacing);
    // An infinite bottom means that the layout does not stop before the story's end.
    story.layoutUntil(std::numeric_limits<qreal>::infinity());
    return story;
}

void StoryTextTest::layoutStacksParagraphsEightApartInSlicesOfLines()
{
    const StoryLayout layout = story();
    // All lines use one font, so the height of a single one is enough to work out where each
    // paragraph ends.
    const qreal lineHeight = referenceLines(u"x"_s, font()).first().height;
    const auto lines = referenceLines(StoryParagraph(longParagraph()).text(), font());
    // Guards the test's own data: with fewer lines there would be no slice border to check.
    QVERIFY2(lines.size() > StoryLayout::linesPerSlice, "the long paragraph needs two slices");

    QCOMPARE(layout.top(0), 0.0);
    QCOMPARE(layout.bottom(0), lines.size() * lineHeight);
    for (qsizetype p = 1; p < layout.paragraphs().size(); ++p) {
        QCOMPARE(layout.top(p), layout.bottom(p - 1) + spacing);
        // The others are one line each; an empty paragraph still takes one, as an empty Text does.
        QCOMPARE(layout.bottom(p) - layout.top(p), lineHeight);
    }
    // The spacing stands only between paragraphs; none is added after the last.
    QCOMPARE(layout.height(), layout.bottom(layout.paragraphs().size() - 1));

    // The slices of a paragraph cover its text in order, line for line.
    QList<QString> drawn(layout.paragraphs().size());
    // Each slice has to start where the text gathered so far for its paragraph ends, so a gap or
    // an overlap fails at once and a lost tail fails in the comparison after the loop.
    for (const StoryLayout::Slice& slice : layout.slices()) {
        QCOMPARE(slice.start, drawn[slice.paragraph].size());
        drawn[slice.paragraph] += layout.paragraphs().at(slice.paragraph).text().sliced(slice.start, slice.length);
        QVERIFY(slice.bottom - slice.top <= StoryLayout::linesPerSlice * lineHeight);
    }
    for (qsizetype p = 0; p < layout.paragraphs().size(); ++p)
        QCOMPARE(drawn.at(p), layout.paragraphs().at(p).text());
    const auto& slices = layout.slices();
    // Two slices for the long paragraph and one for each of the other three.
    QCOMPARE(slices.size(), 5);
    QCOMPARE(slices.at(0).bottom, StoryLayout::linesPerSlice * lineHeight);
    // Slices of one paragraph touch; the spacing comes only before slice 2, which opens the next
    // paragraph.
    QCOMPARE(slices.at(1).top, slices.at(0).bottom);
    QCOMPARE(slices.at(1).bottom, layout.bottom(0));
    QCOMPARE(slices.at(2).top, layout.top(1));
}

void StoryTextTest::pointResolvesToTheCharacterUnderIt()
{
    const StoryLayout layout = story();
    const QString text = layout.paragraphs().at(0).text();
    const auto lines = referenceLines(text, font());
    for (const ReferenceLine& line : lines) {
        // The middle of the line, away from the edges shared with its neighbours.
        const qreal y = layout.top(0) + line.top + line.height / 2;
        for (qsizetype c = 0; c < line.length; ++c) {
            const qreal left = line.x.at(c);
            const qreal right = line.x.at(c + 1);
            if (right <= left)
                continue; // a blank squeezed out at the wrap
            const Character expected({ 0, line.start + c });
            // Both points lie in the same character, near its left and its right edge. Resolving
            // to the nearest caret position would give the next character for the second one.
            QCOMPARE(layout.characterAt({ left + (right - left) * 0.1, y }), expected);
            QCOMPARE(layout.characterAt({ left + (right - left) * 0.9, y }), expected);
        }
        // Right of the line's end, and left of its start, stay on the line.
        QCOMPARE(layout.characterAt({ width - 1, y }), Character({ 0, line.start + line.length - 1 }));
        QCOMPARE(layout.characterAt({ -5, y }), Character({ 0, line.start }));
    }
    // A wrapped line ends in the blank after its last word: the tap there gives that word.
    const ReferenceLine& first = lines.first();
    QCOMPARE(text.at(first.start + first.length - 1), u' ');
    // Leaves out the blank checked above, as splitting with it would give an empty last piece.
    const QString lastWord = text.sliced(0, first.length - 1).split(u' ').last();
    QCOMPARE(layout.wordAt({ width - 1, first.height / 2 })->word, clearWord(lastWord));

    // An empty line can be hit and gives an empty word; that is not the same as hitting nothing.
    QCOMPARE(layout.wordAt({ 1, layout.top(1) + 1 }), Tap(TappedWord()));
    QCOMPARE(layout.wordAt({ 1, layout.top(2) + 1 }), Tap(TappedWord { u"Dónde"_s, shortParagraph.first() }));
}

void StoryTextTest::pointOutsideTheParagraphsResolvesToNothing_data()
{
    const StoryLayout layout = story();
    QTest::addColumn<QPointF>("point");
    QTest::newRow("above the story") << QPointF(10, -1);
    // Half the spacing below the paragraph, 4 of the 8 pixels, so the point is in neither
    // neighbour.
    QTest::newRow("in the gap after the first paragraph") << QPointF(10, layout.bottom(0) + spacing / 2);
    // The bottom edge is no longer part of the paragraph.
    QTest::newRow("on the first paragraph's bottom edge") << QPointF(10, layout.bottom(0));
    QTest::newRow("below the story") << QPointF(10, layout.height() + 1);
    // The last paragraph has no lines at all: it takes a line's height but has no word.
    QTest::newRow("a paragraph without lines") << QPointF(10, layout.top(3) + 1);
}

void StoryTextTest::pointOutsideTheParagraphsResolvesToNothing()
{
    QFETCH(QPointF, point);
    QCOMPARE(story().wordAt(point), Tap());
}

// The expected pair is a half-open range of slice indexes: first is included and last is not, so
// equal numbers mean that no slice lies in the band.
void StoryTextTest::slicesWithinABand_data()
{
    const StoryLayout layout = story();
    const auto& slices = layout.slices();
    QTest::addColumn<qreal>("from");
    QTest::addColumn<qreal>("to");
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<qsizetype>("last");
    QTest::newRow("the whole story") << -100.0 << layout.height() + 100 << qsizetype(0) << slices.size();
    QTest::newRow("inside the first slice") << 10.0 << 20.0 << qsizetype(0) << qsizetype(1);
    // Half a pixel into the second slice is enough to take it in; the next row ends exactly on its
    // top and leaves it out.
    QTest::newRow("touching the second slice's top") << 10.0 << slices.at(1).top + 0.5 << qsizetype(0) << qsizetype(2);
    QTest::newRow("ending at the second slice's top") << 10.0 << slices.at(1).top << qsizetype(0) << qsizetype(1);
    QTest::newRow("starting at the first slice's bottom")
        << slices.at(0).bottom << slices.at(1).bottom << qsizetype(1) << qsizetype(2);
    // The range is empty but still has a place: slices 0 and 1 end above the gap and slice 2
    // begins below it.
    QTest::newRow("a gap between paragraphs")
        << layout.bottom(0) + 1 << layout.top(1) - 1 << qsizetype(2) << qsizetype(2);
    QTest::newRow("below the story") << layout.height() + 10 << layout.height() + 900 << slices.size() << slices.size();
}

void StoryTextTest::slicesWithinABand()
{
    QFETCH(qreal, from);
    QFETCH(qreal, to);
    QFETCH(qsizetype, first);
    QFETCH(qsizetype, last);
    QCOMPARE(story().slicesWithin(from, to), std::pair(first, last));
}

void StoryTextTest::layoutInStepsEndsAsInOneGo()
{
    const StoryLayout whole = story();
    // The same four paragraphs as in story(), but nothing is laid out yet: reset() alone gives no
    // slices.
    StoryLayout stepwise({ StoryParagraph(longParagraph()), StoryParagraph({ QString() }),
        StoryParagraph(shortParagraph), StoryParagraph({}) });
    stepwise.reset(font(), width, spacing);
    QVERIFY(!stepwise.isComplete());
    QVERIFY(stepwise.slices().isEmpty());

    // The first screen needs only the first slice; the rest stands at estimated places.
    stepwise.layoutUntil(10);
    QCOMPARE(stepwise.slices().size(), 1);
    QVERIFY(!stepwise.isComplete());
    // Where the finished lines end. The paragraph's bottom lies further down, because its
    // remaining lines are already allowed for by an estimate.
    const qreal laid = stepwise.slices().first().bottom;
    QVERIFY(stepwise.bottom(0) > laid);
    QVERIFY(stepwise.top(1) >= stepwise.bottom(0) + spacing);
    // The estimate only has to be near, here within a quarter of the true height.
    QVERIFY(qAbs(stepwise.height() - whole.height()) < whole.height() / 4);
    QCOMPARE(stepwise.wordAt({ 10, 10 }), whole.wordAt({ 10, 10 }));
    // The point is inside the paragraph's estimated area, but there is no line under it yet, so it
    // gives no character.
    QCOMPARE(stepwise.characterAt({ 10, laid + 1 }), Character());

    int steps = 1;
    // Each call has to get further even with 0, or this loop would not end. The call that returns
    // true is counted as well, since steps starts at 1.
    while (!stepwise.layoutFor(0))
        ++steps;
    QVERIFY(steps > 1);
    // Nothing of the estimates may remain: height, slices and tops all have to match the layout
    // made in one go.
    QCOMPARE(stepwise.height(), whole.height());
    QCOMPARE(stepwise.slices().size(), whole.slices().size());
    for (qsizetype s = 0; s < whole.slices().size(); ++s) {
        QCOMPARE(stepwise.slices().at(s).start, whole.slices().at(s).start);
        QCOMPARE(stepwise.slices().at(s).top, whole.slices().at(s).top);
        QCOMPARE(stepwise.slices().at(s).bottom, whole.slices().at(s).bottom);
    }
    for (qsizetype p = 0; p < whole.paragraphs().size(); ++p)
        QCOMPARE(stepwise.top(p), whole.top(p));
}

void StoryTextTest::longParagraphBreaksAsWhenLaidOutWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("lineWidth");
    QTest::newRow("many windows") << longText(5) << width;
    // At this width the text is meant to stay on one line, so the line runs across the border
    // between two windows.
    QTest::newRow("a line wider than a window") << QString(StoryLayout::windowCharacters + 500, u'a') << 1e6;
    // There is no blank to break at in three windows of text, so breaks fall inside the word, also
    // where one window meets the next.
    QTest::newRow("a word longer than a window") << QString(3 * StoryLayout::windowCharacters, u'b') << width;
}

void StoryTextTest::longParagraphBreaksAsWhenLaidOutWhole()
{
    QFETCH(QString, text);
    QFETCH(qreal, lineWidth);
    StoryLayout layout({ StoryParagraph({ text }) });
    layout.reset(font(), lineWidth, spacing);
    layout.layoutUntil(std::numeric_limits<qreal>::infinity());
    const auto lines = referenceLines(text, font(), lineWidth);

    // Every line is where the whole paragraph's layout has it: probe its first and last character.
    QCOMPARE(layout.bottom(0), lines.constLast().top + lines.constLast().height);
    for (const ReferenceLine& line : lines) {
        // The only paragraph starts at 0, so the reference line's top can be used as it is.
        const qreal y = line.top + line.height / 2;
        QCOMPARE(layout.characterAt({ 0.5, y }), Character({ 0, line.start }));
        // Blanks past the width at a wrap take no room; the last character with a glyph ends the line.
        qsizetype last = line.length - 1;
        // Walks back over characters of no width; the check on last keeps the index from going
        // below the line's first character.
        while (last > 0 && line.x.at(last + 1) <= line.x.at(last))
            --last;
        const qreal x = (line.x.at(last) + line.x.at(last + 1)) / 2;
        QCOMPARE(layout.characterAt({ x, y }), Character({ 0, line.start + last }));
    }
}

void StoryTextTest::layoutFromAPlaceFurtherDownJoinsAsFromTheTop_data()
{
    QTest::addColumn<QList<QStringList>>("story");
    QTest::addColumn<qsizetype>("paragraph");
    QTest::addColumn<qsizetype>("window"); // the place: the first line starting past this many windows of text
    QTest::addColumn<bool>("stepwise"); // the part above laid out in steps, or at once

    QList<QStringList> paragraphs;
    // Every third paragraph is short, starting with the first. Paragraph 25, used below, is a long
    // one, as 25 % 3 is 1.
    for (int i = 0; i < 40; ++i)
        paragraphs.append(i % 3 == 0 ? shortParagraph : longParagraph());
    const QList<QStringList> giant { { longText(6) } };
    const QList<QStringList> afterOthers { shortParagraph, { QString() }, { longText(4) } };
    for (const bool stepwise : { true, false }) {
        const char* how = stepwise ? "in steps" : "at once";
        QTest::addRow("a paragraph's start, %s", how) << paragraphs << qsizetype(25) << qsizetype(0) << stepwise;
        // The place is past four of the six windows, so there is unfinished text both above and
        // below it within the same paragraph.
        QTest::addRow("deep inside one long paragraph, %s", how) << giant << qsizetype(0) << qsizetype(4) << stepwise;
        QTest::addRow("inside a long paragraph after others, %s", how)
            << afterOthers << qsizetype(2) << qsizetype(2) << stepwise;
    }
}

void StoryTextTest::layoutFromAPlaceFurtherDownJoinsAsFromTheTop()
{
    QFETCH(QList<QStringList>, story);
    QFETCH(qsizetype, paragraph);
    QFETCH(qsizetype, window);
    QFETCH(bool, stepwise);
    StoryLayout whole(paragraphsOf(story));
    whole.reset(font(), width, spacing);
    whole.layoutUntil(std::numeric_limits<qreal>::infinity());
    // Starts at the paragraph's first line and moves down to the first one that begins at or past
    // the wanted character. With window 0 it stays on the first line.
    qsizetype place = whole.lineOf(paragraph, 0);
    while (whole.line(place).start < window * StoryLayout::windowCharacters)
        ++place;
    const StoryLayout::Line& expected = whole.line(place);

    StoryLayout layout(paragraphsOf(story));
    layout.reset(font(), width, spacing);
    // startFrom() sets the place and layoutThrough() then lays out as far as the line that holds
    // it, without going through the text above.
    layout.startFrom(paragraph, expected.start);
    layout.layoutThrough(paragraph, expected.start);
    QVERIFY(layout.isEstimatedAbove());
    // Minus one stands for a character whose line has not been laid out, here the story's very
    // first.
    QCOMPARE(layout.lineOf(0, 0), -1);
    // Shows that starting at the place saves work: fewer than half of the lines have been laid
    // out.
    QVERIFY(layout.laidLines() < whole.laidLines() / 2);
    QVERIFY(qAbs(layout.height() - whole.height()) < whole.height() / 4);
    QCOMPARE(layout.characterAt({ 10, layout.laidTop() - 1 }), Character());

    // The line laid out there breaks as from the top, and a point on it resolves as there.
    const StoryLayout::Line& laid = layout.line(layout.lineOf(paragraph, expected.start));
    QCOMPARE(laid.start, expected.start);
    QCOMPARE(laid.length, expected.length);
    // Copied now, because the line moves when the real heights above it replace the estimate.
    const qreal laidTop = laid.top;
    QCOMPARE(layout.characterAt({ 30, laidTop + 2 }), whole.characterAt({ 30, expected.top + 2 }));

    if (stepwise) {
        int steps = 1;
        // Here the same call finishes the text above the place as well as below it.
        while (!layout.layoutFor(0))
            ++steps;
        QVERIFY(steps > 1);
    } else {
        // Lays out the part above at once and joins it; the call to layoutUntil() then finishes
        // what is left below.
        layout.layoutAbove();
        QVERIFY(!layout.isEstimatedAbove());
        layout.layoutUntil(std::numeric_limits<qreal>::infinity());
    }
    // Joined, every line and slice stands where laying out from the top puts it; the place moved by the shift.
    QVERIFY(!layout.isEstimatedAbove());
    // shift() tells how far the join moved the lines already laid: a line first put at 1000 that
    // belongs at 1040 gives a shift of 40. Whoever holds a position in the story has to add it.
    QCOMPARE(layout.line(layout.lineOf(paragraph, expected.start)).top, laidTop + layout.shift());
    QCOMPARE(layout.laidLines(), whole.laidLines());
    for (qsizetype l = 0; l < whole.laidLines(); ++l) {
        QCOMPARE(layout.line(l).paragraph, whole.line(l).paragraph);
        QCOMPARE(layout.line(l).start, whole.line(l).start);
        QCOMPARE(layout.line(l).top, whole.line(l).top);
    }
    // The slices are compared too, since their borders have to fall as from the top although the
    // lines were laid out in another order.
    QCOMPARE(layout.slices().size(), whole.slices().size());
    for (qsizetype s = 0; s < whole.slices().size(); ++s) {
        QCOMPARE(layout.slices().at(s).start, whole.slices().at(s).start);
        QCOMPARE(layout.slices().at(s).length, whole.slices().at(s).length);
        QCOMPARE(layout.slices().at(s).top, whole.slices().at(s).top);
    }
    for (qsizetype p = 0; p < whole.paragraphs().size(); ++p)
        QCOMPARE(layout.bottom(p), whole.bottom(p));
    QCOMPARE(layout.height(), whole.height());
}

void StoryTextTest::storyTextTakesListsOfStringListsAndReportsTaps()
{
    QQuickWindow window;
    window.resize(400, 300);
    // The window's content item is given as the parent, so the test does not delete the item
    // itself.
    auto* text = new StoryText(window.contentItem());
    text->setWidth(width);
    text->setFont(font());
    text->setSpacing(spacing);
    // How a state holder hands the story over; QML arrays arrive as lists of variants.
    text->setParagraphs({ QStringList { u"Uno, dos."_s, u"Tres."_s }, QVariantList { u"—¿Cuatro?"_s } });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A height above 0 shows that the story has been laid out.
    QTRY_VERIFY(text->implicitHeight() > 0);

    // The paragraphs' rows come with the frame after the first.
    QAbstractListModel* paragraphs = text->paragraphModel();
    QTRY_COMPARE(paragraphs->rowCount(), 2);
    QCOMPARE(paragraphs->index(0).data(StoryRowModel::ContentRole), u"Uno, dos. Tres."_s);
    QCOMPARE(paragraphs->index(1).data(StoryRowModel::ContentRole), u"—¿Cuatro?"_s);
    const qreal secondTop = paragraphs->index(1).data(StoryRowModel::TopRole).toReal();
    QCOMPARE(secondTop, paragraphs->index(0).data(StoryRowModel::BottomRole).toReal() + spacing);
    // Both paragraphs are short, so each makes up a single slice.
    QCOMPARE(text->sliceModel()->rowCount(), 2);

    QSignalSpy tapped(text, &StoryText::wordTapped);
    // Two pixels below the second paragraph's top hits its first run, "—¿Cuatro?", which is
    // cleaned to "Cuatro".
    text->tap(2, secondTop + 2);
    // Two pixels above that top is in the gap of 8 between the paragraphs, so no signal may follow
    // and the count stays at 1.
    text->tap(2, secondTop - 2);
    QCOMPARE(tapped.size(), 1);
    QCOMPARE(tapped.at(0), (QVariantList { u"Cuatro"_s, u"—¿Cuatro?"_s }));

    // A new story replaces the rows and takes effect before the next tap.
    text->setParagraphs({ QStringList { u"Fin."_s } });
    // Sent without waiting for a frame: the tap has to be resolved against the new story even
    // though the rows may still be the old ones.
    text->tap(2, 2);
    QCOMPARE(tapped.at(1), (QVariantList { u"Fin"_s, u"Fin."_s }));
    // The rows catch up later, so this comparison has to wait.
    QTRY_COMPARE(paragraphs->rowCount(), 1);
}

// As this class is defined in a .cpp, its meta-object code comes from the .moc included after
// this.
QUILLORA_TEST_CLASS(StoryTextTest, Gui);
#include "tst_story_text.moc"
