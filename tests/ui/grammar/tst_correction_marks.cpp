#include "support/test_runner.h"
#include "ui/grammar/correction/correction_marks.h"

#include <QMetaEnum>
#include <QTest>

using namespace Qt::StringLiterals;
using CorrectionColor::Role;

// How a failing comparison names a piece: its text in quotes, its colour and whether it is struck.
char* toString(const CorrectionPiece& piece)
{
    const char* role = QMetaEnum::fromType<Role>().valueToKey(piece.role);
    return QTest::toString(
        u"\"%1\" %2%3"_s.arg(piece.text, QLatin1StringView(role), piece.struck ? u" struck"_s : QString()));
}

namespace {

CorrectionPiece same(const QString& text)
{
    return { text, Role::Normal, false };
}
CorrectionPiece replaced(const QString& text)
{
    return { text, Role::Error, true };
}
CorrectionPiece corrected(const QString& text)
{
    return { text, Role::Primary, false };
}
CorrectionPiece dropped(const QString& text)
{
    return { text, Role::Muted, true };
}

const CorrectionPalette palette { QColor(0x11, 0x11, 0x11), QColor(0xEE, 0, 0), QColor(0, 0, 0xEE),
    QColor(0x88, 0x88, 0x88) };

// A run of styled text as the page's text item reads it.
QString run(const char* color, const QString& text, bool struck = false)
{
    const QString content = struck ? u"<s>"_s + text + u"</s>"_s : text;
    return u"<font color=\"%1\">%2</font>"_s.arg(QLatin1StringView(color), content);
}

} // namespace

class CorrectionMarksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marksWordByWord_data();
    void marksWordByWord();
    void marksAsStyledText_data();
    void marksAsStyledText();
    void spokenAsOneText_data();
    void spokenAsOneText();
};

void CorrectionMarksTest::marksWordByWord_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("correction");
    QTest::addColumn<QList<CorrectionPiece>>("pieces");

    QTest::newRow("equal words") << u"The cat sleeps."_s << u"The cat sleeps."_s
                                 << QList { same(u"The "_s), same(u"cat "_s), same(u"sleeps. "_s) };
    QTest::newRow("replaced words") << u"I has a apple"_s << u"I have an apple"_s
                                    << QList { same(u"I "_s), replaced(u"has "_s), corrected(u"have "_s),
                                           replaced(u"a "_s), corrected(u"an "_s), same(u"apple "_s) };
    QTest::newRow("one word more") << u"Where is"_s << u"Where is it?"_s
                                   << QList { same(u"Where "_s), same(u"is "_s), corrected(u"it? "_s) };
    QTest::newRow("one word fewer") << u"It is is red"_s << u"It is red"_s
                                    << QList { same(u"It "_s), same(u"is "_s), replaced(u"is "_s), corrected(u"red "_s),
                                           dropped(u"red "_s) };
    QTest::newRow("consecutive spaces") << u"a  b"_s << u"a b"_s
                                        << QList { same(u"a "_s), replaced(u" "_s), corrected(u"b "_s),
                                               dropped(u"b "_s) };
    QTest::newRow("only single spaces split") << u"a\tb\nc"_s << u"a\tb\nc"_s << QList { same(u"a\tb\nc "_s) };
    QTest::newRow("both texts empty") << QString() << QString() << QList { same(u" "_s) };
    QTest::newRow("failed check: nothing corrected")
        << u"I has a"_s << QString()
        << QList { replaced(u"I "_s), corrected(u" "_s), dropped(u"has "_s), dropped(u"a "_s) };
    QTest::newRow("empty source") << QString() << u"Hi"_s << QList { replaced(u" "_s), corrected(u"Hi "_s) };
}

void CorrectionMarksTest::marksWordByWord()
{
    QFETCH(QString, source);
    QFETCH(QString, correction);
    QFETCH(QList<CorrectionPiece>, pieces);
    QCOMPARE(markCorrections(source, correction), pieces);
}

void CorrectionMarksTest::marksAsStyledText_data()
{
    QTest::addColumn<QList<CorrectionPiece>>("pieces");
    QTest::addColumn<QString>("markup");

    QTest::newRow("plain words: one run")
        << QList { same(u"The "_s), same(u"cat "_s) } << run("#111111", u"The cat "_s);
    QTest::newRow("replaced and corrected")
        << QList { same(u"I "_s), replaced(u"has "_s), corrected(u"have "_s), same(u"apples "_s) }
        << run("#111111", u"I "_s) + run("#ee0000", u"has "_s, true) + run("#0000ee", u"have "_s)
            + run("#111111", u"apples "_s);
    QTest::newRow("dropped words after a replaced one")
        << QList { replaced(u"I "_s), corrected(u" "_s), dropped(u"has "_s), dropped(u"a "_s) }
        << run("#ee0000", u"I "_s, true) + run("#0000ee", u" "_s) + run("#888888", u"has a "_s, true);
    QTest::newRow("markup of the service shown as it is")
        << QList { corrected(u"<b>bold</b> "_s), corrected(u"&amp; "_s), corrected(u"\"<s>\" "_s) }
        << run("#0000ee", u"&lt;b&gt;bold&lt;/b&gt; &amp;amp; &quot;&lt;s&gt;&quot; "_s);
    QTest::newRow("line breaks kept") << QList { same(u"one\ntwo "_s) } << run("#111111", u"one<br>two "_s);
    const QString longWord(5000, u'w');
    QTest::newRow("a very long word, whole") << QList { corrected(longWord + u' ') } << run("#0000ee", longWord + u' ');
    QTest::newRow("nothing") << QList<CorrectionPiece>() << QString();
}

void CorrectionMarksTest::marksAsStyledText()
{
    QFETCH(QList<CorrectionPiece>, pieces);
    QFETCH(QString, markup);
    QCOMPARE(markedText(pieces, palette), markup);
}

void CorrectionMarksTest::spokenAsOneText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("correction");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("unchanged") << u"The cat sleeps."_s << u"The cat sleeps."_s << u"The cat sleeps."_s;
    QTest::newRow("replaced words") << u"I has a apple"_s << u"I have an apple"_s
                                    << u"I (зачёркнуто: has) (вставлено: have) (зачёркнуто: a) (вставлено: an) apple"_s;
    QTest::newRow("one word more") << u"Where is"_s << u"Where is it?"_s << u"Where is (вставлено: it?)"_s;
    QTest::newRow("inserted words in one run")
        << u"Go"_s << u"Go home now"_s << u"Go (вставлено: home now)"_s;
    QTest::newRow("dropped words in one run")
        << u"It is is red"_s << u"It is red"_s << u"It is (зачёркнуто: is) (вставлено: red) (зачёркнуто: red)"_s;
    QTest::newRow("failed check: the whole source struck, blanks unsaid")
        << u"I has  a"_s << QString() << u"(зачёркнуто: I has a)"_s;
    QTest::newRow("empty source") << QString() << u"Hi"_s << u"(вставлено: Hi)"_s;
    QTest::newRow("markup read as it is") << u"<b>x</b> &amp;"_s << u"<b>x</b> &amp;"_s << u"<b>x</b> &amp;"_s;
}

void CorrectionMarksTest::spokenAsOneText()
{
    QFETCH(QString, source);
    QFETCH(QString, correction);
    QFETCH(QString, spoken);
    QCOMPARE(spokenMarks(markCorrections(source, correction)), spoken);
}

QUILLORA_TEST_CLASS(CorrectionMarksTest, None);
#include "tst_correction_marks.moc"
